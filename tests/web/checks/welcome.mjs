// The first visit in a fresh page: nothing usable before the simulator is ready, the greeting
// with the examples by the titles their programs give, an example without a program empties
// an edited program pane only when the visitor agrees, an announcement of an example opened by
// address plays after the first click, and the page works by keyboard.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { check, exampleNames, readExample, site, work } from '../support.mjs';

const fresh = async (browser, address = 'index.html', { hold = false } = {}) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, locale: 'zh-CN', acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // Chromium hands file choosers to the check only once one is listened for; listening from
  // the start leaves no race with a press that opens one.
  page.on('filechooser', () => {});
  let release = () => {};
  if (hold) {
    // The module's code is held back, as on a slow link, until the check lets it through.
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/simulator.wasm', async (route) => {
      await held;
      await route.continue();
    });
  }
  await page.goto(new URL(address, site).href);
  return { page, context, errors, release };
};

check('before the simulator is ready: a loading indicator, and nothing can be used', async (_, { browser }) => {
  const { page, context, errors, release } = await fresh(browser, 'index.html', { hold: true });
  try {
    await page.waitForSelector('#loading:not([hidden])');
    if (!(await page.evaluate(() => document.getElementById('toolbar').inert)))
      throw new Error('the toolbar can be used before the simulator is ready');
    // A file chosen now would reach a simulator that is not there.
    const chooser = page.waitForEvent('filechooser', { timeout: 500 }).then(() => true, () => false);
    await page.click('label[data-text="openProject"]', { force: true, timeout: 500 }).catch(() => {});
    if (await chooser) throw new Error('the file chooser opened before the simulator was ready');
    release();
    await page.evaluate(() => window.ovelsimu.ready);
    if (await page.isVisible('#loading')) throw new Error('the loading indicator stays');
    if (await page.evaluate(() => document.getElementById('toolbar').inert)) throw new Error('the toolbar stays inert');
    if (errors.length) throw new Error(errors.join('; '));
  } finally {
    await context.close();
  }
});

check('the greeting, the start hint and the examples by title, in both languages', async (_, { browser }) => {
  const { page, context } = await fresh(browser);
  try {
    await page.evaluate(() => window.ovelsimu.ready);
    if (await page.textContent('#welcomeGreeting') !== '欢迎使用Ovel软件') throw new Error('no greeting');
    if (!(await page.textContent('#welcomeHint')).startsWith('从左边的元件栏')) throw new Error('no start hint');
    for (const lang of ['zh', 'en']) {
      await page.selectOption('#language', lang);
      const shown = await page.$$eval('#welcomeExamples button', (bs) => bs.map((b) => [b.dataset.name, b.querySelector('b').textContent, b.querySelector('span').textContent]));
      if (shown.length !== exampleNames.length) throw new Error(`${shown.length} examples listed, ${exampleNames.length} there`);
      for (const [name, title, line] of shown) {
        const program = readExample(name, '.txt');
        if (!program) continue;
        // Remark line 1 says it in Chinese, line 2 in English: "N REM "REM title: line"".
        const remark = program.split(/\r?\n/)[lang === 'zh' ? 1 : 2];
        if (!remark.includes(`REM ${title}: ${line}"`)) throw new Error(`${name} in ${lang}: "${title}" / "${line}" is not ${remark}`);
      }
      const option = await page.$eval('#examples option[value*="traffic_light"]', (o) => [o.textContent, o.title]);
      if (option[0] !== (lang === 'zh' ? '红绿灯' : 'Traffic light') || !option[1]) throw new Error(`the list offers ${option}`);
    }
    await page.selectOption('#language', 'zh');
    // An empty circuit: a right click on the canvas offers the examples again.
    await page.evaluate(() => ovelsimu.load('<?xml version="1.0" encoding="iso-8859-1"?><OVELSIMU><COMP></COMP><CONN></CONN></OVELSIMU>', null));
    if (!(await page.isHidden('#welcome'))) throw new Error('the greeting stays over an opened circuit');
    await page.mouse.click(300, 400, { button: 'right' });
    if (await page.isHidden('#welcome')) throw new Error('a right click on the empty canvas offers no examples');
    await page.keyboard.press('Escape');
    if (!(await page.isHidden('#welcome'))) throw new Error('Escape leaves the examples open');
  } finally {
    await context.close();
  }
});

check('an example without a program empties the program pane, asking first when it was edited', async (_, { browser }) => {
  const { page, context } = await fresh(browser);
  try {
    await page.evaluate(() => window.ovelsimu.ready);
    const choose = (name) => page.selectOption('#examples', { index: exampleNames.indexOf(name) + 1 });
    const pane = () => page.inputValue('#programText');
    const blinkOpen = () => page.waitForFunction(() => document.getElementById('programText').value.includes('VUDORUZER'));
    const emptied = () => page.waitForFunction(() => document.getElementById('programText').value === '');
    // The page's own save question, as the desktop asks it (是/否/取消).
    const question = () => page.locator('dialog[open]', { hasText: 'VUDORUZER程序的内容已经被更改' });
    const answer = async (button) => {
      const q = question();
      await q.waitFor({ state: 'visible', timeout: 5000 });
      await q.getByRole('button', { name: button }).click();
      await q.waitFor({ state: 'detached', timeout: 5000 });
    };

    await page.click('#welcomeExamples button[data-name="blink"]');
    await blinkOpen();
    await choose('led-on-gnd');  // not edited: emptied without a question
    await emptied();
    if (await page.locator('dialog[open]').count()) throw new Error('asked although the pane was not edited');

    await choose('blink');
    await blinkOpen();
    await page.click('#programText');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('\n100 REM "PRINT 7"');
    await choose('gate-chain');  // edited, and the visitor cancels: all stays
    await answer('取消');
    if (!(await pane()).includes('PRINT 7')) throw new Error('the edited program went although the visitor cancelled');
    if ((await page.evaluate(() => ovelsimu.state().components.length)) !== 2) throw new Error('the circuit changed although the visitor cancelled');
    await choose('gate-chain');  // 否: not saved, and the example opens
    await answer('否');
    await emptied();
  } finally {
    await context.close();
  }
});

check('an example opened by address plays its first announcement after the first click', async (_, { browser }) => {
  const { page, context } = await fresh(browser, 'index.html?project=examples/talking_clock.dps&program=examples/talking_clock.txt');
  try {
    await page.evaluate(() => window.ovelsimu.ready);
    // The run says the time at once; audio may not play before a click.
    await page.waitForFunction(() => (ovelsimu.state()?.sound || []).some((s) => s.kind === 'clock'));
    const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').filter((e) => /speech\/BS_/.test(e.name)).length);
    if (await page.evaluate(() => ovelsimu.soundRunning())) throw new Error('audio runs before any click');
    if (await fetched()) throw new Error('the words were fetched before audio could play');
    await page.mouse.click(900, 700);
    await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('speech/BS_XZ.wav')));
    // The words fetched are the first announcement's, not the next one's ten seconds on.
    const said = await page.evaluate(() => ovelsimu.state().sound.filter((s) => s.kind === 'clock').length);
    if (said !== 1) throw new Error(`the words came with announcement ${said}, not the first`);
  } finally {
    await context.close();
  }
});

check('by keyboard: the file buttons by Tab and Enter, Ctrl+S saves, the canvas has a text alternative', async (_, { browser }) => {
  const { page, context } = await fresh(browser, 'index.html?project=examples/button_switch.dps&program=examples/button_switch.txt');
  try {
    await page.evaluate(() => window.ovelsimu.ready);
    await page.waitForFunction(() => ovelsimu.state() !== null);
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement.dataset.text) !== 'newProject') throw new Error('Tab does not reach 新建 first');
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement.dataset.text) !== 'openProject') throw new Error('Tab does not reach 打开电路 next');
    // Enter opens the browser's open dialog (here a stand-in that records how it was asked
    // and is cancelled); a circuit and its program may be chosen together.
    await page.evaluate(() => {
      window.showOpenFilePicker = async (options) => {
        window.pickerAsked = options;
        throw new DOMException('cancelled', 'AbortError');
      };
    });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.pickerAsked);
    if (!(await page.evaluate(() => window.pickerAsked.multiple))) throw new Error('the circuit dialog takes one file only');
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement.dataset.text) !== 'openProgram') throw new Error('Tab does not reach 打开程序 next');
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
    const file = path.join(work, download.suggestedFilename());
    await download.saveAs(file);
    if (download.suggestedFilename() !== 'button_switch.txt' || readFileSync(file, 'utf8') !== await page.inputValue('#programText'))
      throw new Error(`Ctrl+S saved ${download.suggestedFilename()}`);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('schematic');
      return { tab: c.tabIndex, text: document.getElementById(c.getAttribute('aria-describedby')).textContent, label: c.getAttribute('aria-label') };
    });
    if (canvas.tab !== 0 || canvas.label !== '电路图' || !/单片机/.test(canvas.text) || !/K0 \(closed 0\)/.test(canvas.text))
      throw new Error(`the canvas: ${JSON.stringify(canvas)}`);
  } finally {
    await context.close();
  }
});
