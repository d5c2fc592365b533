// The page as an editor: the palette, building the quickstart's circuit with real pointer
// events, undo and redo, the circuit it saves read by the runner, the work kept over a reload,
// the save questions, and fingers on a phone-sized page.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { check, site, work, examples, runner, difference, blinkProgram } from '../support.mjs';

const kGroups = ['输入元件', '输出元件', '逻辑电路', '其它元件'];
const wires = (text) => (text.match(/<CtrlNode TYPE="1">/g) || []).length;
const project = (page) => page.evaluate(() => ovelsimu.project());
const components = (page) => page.evaluate(() => ovelsimu.state().components.map((c) => [c.label, c.x, c.y]));
const centre = (b) => ({ x: b.x + b.width / 2, y: b.y + b.height / 2 });
const pin = async (page, index, name) => centre(await page.evaluate(([i, p]) => ovelsimu.pinBox(i, p), [index, name]));
const question = (page, text) => page.locator('dialog[open]', { hasText: text });

// The runner's state of a project file with blink's program after some ticks.
function runnerState(file, ticks) {
  const out = path.join(work, 'editor-state.json');
  runner(['run', file, path.join(examples, 'blink.txt'), '--ticks', String(ticks), '--clock', '12:00:00', '--state', out]);
  return JSON.parse(readFileSync(out, 'utf8'));
}

// Drags a palette item onto the schematic, let go at a canvas point.
async function dragItem(page, item, x, y) {
  await page.locator(`#paletteItem${item}`).scrollIntoViewIfNeeded();
  const from = centre(await page.locator(`#paletteItem${item}`).boundingBox());
  const to = await page.evaluate(([x, y]) => ovelsimu.pagePoint(x, y), [x, y]);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 20, from.y, { steps: 3 });
  await page.mouse.move(to.x, to.y, { steps: 8 });
  await page.mouse.up();
}

// A settled start whatever the checks before left: an empty circuit and program opened as files
// of this site are (nothing to ask about).
const kEmpty = '<?xml version="1.0" encoding="iso-8859-1"?>\r\n<OVELSIMU>\r\n  <COMP/>\r\n  <CONN/>\r\n</OVELSIMU>\r\n';
const settle = (page) => page.evaluate((empty) => ovelsimu.load(empty, '0 REM "VUDORUZER"\n', { live: true }), kEmpty);

// Answers the question that shows this text with a button; waits until it is gone.
async function answer(page, text, button) {
  const box = question(page, text);
  await box.waitFor();
  await box.getByRole('button', { name: button, exact: true }).click();
  await box.waitFor({ state: 'detached' });
}

check('the palette: four groups of 46 items with the desktop\'s captions, named for screen readers', async (page) => {
  const items = await page.evaluate(() => ovelsimu.palette());
  if (items.length !== 46) throw new Error(`the palette shows ${items.length} items`);
  const groups = [...new Set(items.map((i) => i.group))];
  if (JSON.stringify(groups) !== JSON.stringify(kGroups)) throw new Error(`the groups are ${groups}`);
  if (items.some((i) => !i.description)) throw new Error('an item has no description');
  for (const i of items) {
    const named = page.getByRole('button', { name: i.caption, exact: true });
    if ((await named.count()) !== 1) throw new Error(`no single button is named ${i.caption}`);
    if (!(await named.getAttribute('title')).startsWith(`${i.caption}\n${i.description}`))
      throw new Error(`${i.caption}: the tooltip is not its caption and description`);
  }
  // Every control of the page has a name (its caption, tooltip or label).
  const unnamed = await page.evaluate(() => [...document.querySelectorAll('button, select, textarea, input, [tabindex]')]
    .filter((el) => el.offsetParent !== null || el.type === 'file')
    .filter((el) => !(el.getAttribute('aria-label') || el.textContent.trim() || el.title || el.closest('label')?.textContent.trim()))
    .map((el) => el.id || el.outerHTML.slice(0, 60)));
  if (unnamed.length) throw new Error(`controls without a name: ${unnamed}`);
  // From the keyboard: an item focused and Enter pressed places its part.
  await settle(page);
  await page.focus('#paletteItem13');
  await page.keyboard.press('Enter');
  if (JSON.stringify(await components(page)) !== '[["",0,0]]') throw new Error('Enter on 电源负GND placed no part');
  await page.selectOption('#language', 'en');
  const en = await page.evaluate(() => ovelsimu.palette());
  if (en[0].caption !== 'Switch K0' || en[0].group !== 'Inputs')
    throw new Error(`in English the first item reads ${en[0].group} / ${en[0].caption}`);
  await page.selectOption('#language', 'zh');
});

check('building the quickstart\'s circuit with the mouse, running it, undo and redo, the saved file', async (page) => {
  await settle(page);
  await page.click('#newProject');
  // The microcontroller and LED0 dragged to where the desktop's blink example has them.
  await dragItem(page, 14, 40 + 205 / 2, 60 + 264 / 2);
  await dragItem(page, 7, 330 + 31, 100 + 69);
  let placed = await components(page);
  if (JSON.stringify(placed) !== '[["",40,60],["LED0",330,100]]') throw new Error(`placed: ${JSON.stringify(placed)}`);
  // A placed item is greyed; choosing it places nothing more.
  const mcu = (await page.evaluate(() => ovelsimu.palette())).find((i) => i.item === 14);
  if (!mcu.placed || !(await page.locator('#paletteItem14.placed').count())) throw new Error('the MCU item is not greyed');
  await page.click('#paletteItem14');
  // A click on a free item places its part at the canvas's corner; Ctrl+Z takes it away.
  await page.click('#paletteItem12');
  placed = await components(page);
  if (placed.length !== 3 || placed[2][1] !== 0 || placed[2][2] !== 0) throw new Error(`after the clicks: ${JSON.stringify(placed)}`);
  await page.keyboard.press('Control+Z');
  if ((await components(page)).length !== 2) throw new Error('Ctrl+Z did not take VCC away');

  // PB0 to LED0 with two clicks: the pending wire's hint, then the wire.
  const pb0 = await pin(page, 0, 'PB0'), led = await pin(page, 1, 0);
  await page.mouse.click(pb0.x, pb0.y);
  await page.mouse.move(led.x - 30, led.y, { steps: 4 });
  if (!(await page.locator('#editHint').isVisible())) throw new Error('no hint while the wire is pending');
  await page.mouse.click(led.x, led.y);
  if (wires(await project(page)) !== 1) throw new Error('the two clicks made no wire');
  // The same two pins again: refused, and the hint says why.
  await page.mouse.click(pb0.x, pb0.y);
  await page.mouse.click(led.x, led.y);
  if (!(await page.textContent('#editHint')).includes('已经直接相连')) throw new Error('a second wire was not refused with a reason');
  if (wires(await project(page)) !== 1) throw new Error('a second wire was made');
  await page.keyboard.press('Escape');

  const built = await project(page);
  const desktop = readFileSync(path.join(examples, 'blink.dps'), 'utf8');
  if (built !== desktop) throw new Error(`the page's circuit differs from the desktop's blink.dps:\n${built}`);
  await page.click('#undo');
  if (wires(await project(page)) !== 0) throw new Error('undo left the wire');
  await page.click('#redo');
  if ((await project(page)) !== built) throw new Error('redo did not bring the wire back');
  await page.evaluate(() => { ovelsimu.undo(); ovelsimu.redo(); });
  if ((await project(page)) !== built) throw new Error('ovelsimu.undo/redo changed the circuit');

  // The blink program typed and run: the LED goes on and off.
  await page.click('#programText');
  await page.keyboard.type(blinkProgram);
  await page.click('#run');
  for (const lit of [1, 0, 1])
    await page.waitForFunction((lit) => ovelsimu.state().components[1].state.lit === lit, lit, { timeout: 10000 });
  await page.click('#stop');

  // 保存 downloads the circuit (it came from no file); the runner reads it as the desktop's.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#saveProject')]);
  const saved = path.join(work, 'built.dps');
  await download.saveAs(saved);
  if (readFileSync(saved, 'utf8') !== built) throw new Error('the saved file is not what ovelsimu.project() gives');
  const d = difference(runnerState(saved, 3000), runnerState(path.join(examples, 'blink.dps'), 3000));
  if (d) throw new Error(`the runner's state of the saved circuit differs from the desktop file's at ${d}`);
  const [programDownload] = await Promise.all([page.waitForEvent('download'), page.click('#saveProgram')]);
  await programDownload.saveAs(path.join(work, 'built.txt'));
});

check('menus and questions: a part\'s and the canvas\'s menu, the delete question, the line-style dialog', async (page) => {
  await page.evaluate((text) => { ovelsimu.load(text, null, { live: true }); ovelsimu.home(); },
                      readFileSync(path.join(examples, 'blink.dps'), 'latin1'));
  const original = await project(page);
  const led = centre(await page.evaluate(() => ovelsimu.bodyBox(1)));
  await page.mouse.click(led.x, led.y, { button: 'right' });
  const items = await page.getByRole('menuitem').allTextContents();
  if (JSON.stringify(items) !== '["删除元件","显示到视图中"]') throw new Error(`the part's menu: ${items}`);
  await page.keyboard.press('Escape');
  // A double-click on a part asks; 取消 keeps it, 删除 takes it with its wire, undo brings both.
  await page.mouse.dblclick(led.x, led.y);
  await answer(page, '', '取消');
  if ((await project(page)) !== original) throw new Error('取消 changed the circuit');
  await page.mouse.dblclick(led.x, led.y);
  await answer(page, '', '删除');
  if ((await components(page)).length !== 1 || wires(await project(page)) !== 0) throw new Error('删除 did not take the LED and its wire');
  await page.keyboard.press('Control+Z');
  if ((await project(page)) !== original) throw new Error('undo did not bring the LED back with its wire');
  // The wire's menu: 连接线形状... opens the line-style dialog, whose style is written.
  const a = await pin(page, 0, 'PB0'), b = await pin(page, 1, 0);
  const mid = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  await page.mouse.click(mid.x, mid.y, { button: 'right' });
  await page.getByRole('menuitem', { name: '连接线形状...' }).click();
  const dialog = question(page, '请选择');
  await dialog.getByLabel('肘形水平').check();
  await dialog.getByRole('button', { name: '确定' }).click();
  await dialog.waitFor({ state: 'detached' });
  const styled = await project(page);
  if (styled === original || !/<CtrlNode TYPE="2">/.test(styled)) throw new Error(`the wire's style was not written:\n${styled}`);
  await page.click('#undo');
  if ((await project(page)) !== original) throw new Error('undo did not take the style back');
  // A bend point added where the menu was opened.
  await page.mouse.click(mid.x, mid.y, { button: 'right' });
  await page.getByRole('menuitem', { name: '在此处添加拐点' }).click();
  if (!/<POINT>/.test(await project(page))) throw new Error('no bend point was added');
  await page.keyboard.press('Control+Z');
  if ((await project(page)) !== original) throw new Error('undo did not take the bend point away');
  // In English the questions read as the desktop's translation has them.
  await page.selectOption('#language', 'en');
  await page.mouse.dblclick(led.x, led.y);
  const asked = page.locator('dialog[open]');
  await asked.waitFor();
  if ((await asked.getAttribute('aria-label')) !== 'Delete?') throw new Error(`the delete question is titled ${await asked.getAttribute('aria-label')}`);
  await answer(page, '', 'Cancel');
  await page.selectOption('#language', 'zh');
  // The empty canvas's menu.
  const box = await page.locator('#schematic').boundingBox();
  await page.mouse.click(box.x + box.width - 20, box.y + box.height - 40, { button: 'right' });
  const canvasItems = await page.getByRole('menuitem').allTextContents();
  if (JSON.stringify(canvasItems) !== '["适合窗口","缩放 100%","全选"]') throw new Error(`the canvas's menu: ${canvasItems}`);
  await page.getByRole('menuitem', { name: '全选' }).click();
  await settle(page);
});

check('replacing an edited program asks first; the work is kept over a reload', async (page) => {
  // Nothing unsaved but an edited program: it is asked about alone.
  await settle(page);
  await page.click('#programText');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('100 REM "PRINT 1"\n');
  const edited = await page.inputValue('#programText');
  const circuit = await project(page);
  const blinkOption = async () => page.$eval('#examples option[value*=\'"blink.dps"\']', (o) => o.value);
  await page.selectOption('#examples', await blinkOption());
  await answer(page, 'VUDORUZER程序的内容已经被更改', '取消');
  if ((await page.inputValue('#programText')) !== edited || (await project(page)) !== circuit)
    throw new Error('取消 did not keep the circuit and the program');
  await page.selectOption('#examples', await blinkOption());
  await answer(page, 'VUDORUZER程序的内容已经被更改', '否');
  await page.waitForFunction((p) => ovelsimu.program() === p, blinkProgram);

  // An edited example (a part added) and an edited program: kept in the browser as they are.
  await page.click('#paletteItem8');
  await page.click('#programText');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('100 REM "PRINT 2"\n');
  const work = { project: await project(page), program: await page.inputValue('#programText') };
  await page.waitForFunction((w) => ovelsimu.keptWork().then((k) => k && k.project === w.project && k.program === w.program)
    .then((ok) => ok || null), work, { polling: 200 });
  // Leaving the page now gets the browser's question.
  const asksToLeave = await page.evaluate(() => {
    const e = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(e);
    return e.defaultPrevented;
  });
  if (!asksToLeave) throw new Error('leaving with unsaved work is not asked about');
  const leave = (d) => d.type() === 'beforeunload' && d.accept();
  page.on('dialog', leave);
  await page.reload({ waitUntil: 'domcontentloaded' });
  page.off('dialog', leave);
  await answer(page, '上次运行没有正常结束', '是');
  await page.evaluate(() => window.ovelsimu.ready);
  if ((await project(page)) !== work.project || (await page.inputValue('#programText')) !== work.program)
    throw new Error('the work taken back differs from the work kept');

  // New asks about both; 否 twice leaves an empty circuit and nothing kept.
  await page.click('#newProject');
  await answer(page, '单片机仿真文件的内容已经被更改', '否');
  await answer(page, 'VUDORUZER程序的内容已经被更改', '否');
  if ((await components(page)).length || (await page.inputValue('#programText')) !== '')
    throw new Error('New left parts or program text');
  await page.waitForFunction(() => ovelsimu.keptWork().then((k) => k === undefined || k === null));
});

check('a circuit opened with its program in one dialog; 保存 writes back into the files they came from', async (page) => {
  await settle(page);
  const dps = readFileSync(path.join(examples, 'blink.dps'), 'latin1');
  // The browser's file handles, as its open dialog gives them, holding blink.dps and blink.txt.
  await page.evaluate(([dps, txt]) => {
    window.written = {};
    const handle = (name, text) => ({
      name, kind: 'file',
      getFile: async () => new File([text], name),
      createWritable: async () => {
        const parts = [];
        return { write: async (b) => parts.push(b), close: async () => { window.written[name] = await new Blob(parts).text(); } };
      },
    });
    window.showOpenFilePicker = async () => [handle('blink.dps', dps), handle('blink.txt', txt)];
  }, [dps, blinkProgram]);
  await page.getByText('打开电路', { exact: true }).click();
  await page.waitForFunction((p) => ovelsimu.program() === p, blinkProgram);
  if ((await project(page)) !== dps) throw new Error('blink.dps was not opened');
  await page.click('#paletteItem8');
  await page.click('#programText');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('100 REM "PRINT 3"\n');
  await page.click('#saveProject');
  await page.click('#saveProgram');
  await page.waitForFunction(() => window.written['blink.dps'] && window.written['blink.txt']);
  const written = await page.evaluate(() => window.written);
  if (written['blink.dps'] !== (await project(page))) throw new Error('保存 did not write the circuit back into blink.dps');
  if (written['blink.txt'] !== (await page.inputValue('#programText'))) throw new Error('the program was not written back');
  // Without file handles (the file input), choosing both opens both as well.
  await settle(page);
  await page.setInputFiles('#openProject', [
    { name: 'blink.txt', mimeType: 'text/plain', buffer: Buffer.from(blinkProgram) },
    { name: 'blink.dps', mimeType: 'application/octet-stream', buffer: Buffer.from(dps, 'latin1') }]);
  await page.waitForFunction((p) => ovelsimu.program() === p, blinkProgram);
  if ((await project(page)) !== dps) throw new Error('the file input did not open blink.dps with its program');
  await settle(page);
});

check('fingers on a phone: the stacked page, 40 px targets, tap to place and wire, pinch, long press', async (page, { browser }) => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, locale: 'zh-CN' });
  try {
    const phone = await context.newPage();
    const errors = [];
    phone.on('pageerror', (e) => errors.push(e.message));
    await phone.goto(site);
    await phone.evaluate(() => window.ovelsimu.ready);
    const wrap = await phone.locator('#schematicWrap').boundingBox();
    if (wrap.x !== 0 || Math.round(wrap.width) !== 390) throw new Error(`the schematic is ${wrap.width} px wide at ${wrap.x}`);
    const small = await phone.evaluate(() => [...document.querySelectorAll('#toolbar button, #toolbar select, #toolbar .file, #editButtons button, .paletteItem')]
      .map((el) => [el.id || el.textContent, el.getBoundingClientRect()])
      .filter(([, r]) => r.width < 40 || r.height < 40).map(([n]) => n));
    if (small.length) throw new Error(`targets under 40 px: ${small}`);

    const cdp = await context.newCDPSession(phone);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    const drag = async (from, to) => {
      await touch('touchStart', [from]);
      for (let k = 1; k <= 8; ++k) await touch('touchMove', [[from[0] + (to[0] - from[0]) * k / 8, from[1] + (to[1] - from[1]) * k / 8]]);
      await touch('touchEnd', []);
    };
    const tapItem = async (item) => {
      await phone.tap(`#paletteItem${item}`);
      await phone.evaluate(() => window.scrollTo(0, 0));
    };
    // LED0 tapped in at the corner and dragged aside by one finger; then the microcontroller.
    await tapItem(7);
    const body = await phone.evaluate(() => ovelsimu.bodyBox(0));
    await drag([body.x + body.width / 2, body.y + body.height / 2], [body.x + body.width / 2 + 240, body.y + body.height / 2 + 20]);
    await tapItem(14);
    const placed = await phone.evaluate(() => ovelsimu.state().components.map((c) => [c.label, c.x > 0, c.y > 0]));
    if (JSON.stringify(placed) !== '[["LED0",true,true],["",false,false]]') throw new Error(`placed by touch: ${JSON.stringify(placed)}`);
    const pb0 = await pin(phone, 1, 'PB0'), led = await pin(phone, 0, 0);
    await touch('touchStart', [[pb0.x, pb0.y]]);
    await touch('touchEnd', []);
    await touch('touchStart', [[led.x, led.y]]);
    await touch('touchEnd', []);
    if (wires(await project(phone)) !== 1) throw new Error('two taps on two pins made no wire');

    // Two fingers moving apart zoom in.
    const width = (await phone.evaluate(() => ovelsimu.bodyBox(1))).width;
    const c = [wrap.x + wrap.width / 2, wrap.y + wrap.height / 2];
    await touch('touchStart', [[c[0] - 40, c[1]], [c[0] + 40, c[1]]]);
    for (let k = 1; k <= 8; ++k) await touch('touchMove', [[c[0] - 40 - 10 * k, c[1]], [c[0] + 40 + 10 * k, c[1]]]);
    await touch('touchEnd', []);
    const zoomed = (await phone.evaluate(() => ovelsimu.bodyBox(1))).width;
    if (!(zoomed > width * 1.5)) throw new Error(`the pinch zoomed from ${width} to ${zoomed} px`);

    // A finger held still on empty canvas opens the context menu.
    await touch('touchStart', [[wrap.x + wrap.width - 10, wrap.y + wrap.height - 30]]);
    await phone.locator('.contextMenu').waitFor();
    await touch('touchEnd', []);
    if (!(await phone.getByRole('menuitem', { name: '全选' }).count())) throw new Error('the empty canvas\'s menu has no 全选');
    await phone.keyboard.press('Escape');
    await phone.locator('.contextMenu').waitFor({ state: 'detached' });
    if (errors.length) throw new Error(`the phone's page threw: ${errors}`);
  } finally {
    await context.close();
  }
});
