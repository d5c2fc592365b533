// The page as a viewer: the page's state after N ticks equals `ovelsimu-cli run --state` for
// every example; real clicks on a push button, a toggle switch and a keypad key change the
// state as the runner's actions do; the page's schematic matches `ovelsimu-cli render --png`;
// a program typed into the page runs; bad files, sound, files by address, the languages.
import { readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import {
  blinkProgram, check, cli, difference, exampleNames, examples, expectSame, kBlockChannelTolerance,
  kBlockPercent, kChannelTolerance, kClock, kPixelPercent, kTicks, nativeState, pageState, readExample,
  openSite, runner, site, work,
} from '../support.mjs';

check('every example: state() after N ticks equals the runner\'s JSON', async (page) => {
  for (const name of exampleNames)
    expectSame(name, await pageState(page, name, kTicks), nativeState(name, kTicks));
});

check('actions by name: the same state as the runner\'s --at actions', async (page) => {
  const cases = [
    ['button_switch', 200, [[50, 'press:S1'], [100, 'release:S1'], [150, 'toggle:K0']]],
    ['keypad', 600, [[50, 'keydown:9'], [150, 'keyup:9'], [300, 'keydown:F'], [400, 'keyup:F']]],
    ['voltmeter-pot', 100, [[10, 'slide:0.25']]],
    ['blink', 1500, [[300, 'pause'], [700, 'continue'], [900, 'stop'], [1000, 'run']]],
  ];
  for (const [name, ticks, actions] of cases)
    expectSame(`${name} ${JSON.stringify(actions)}`, await pageState(page, name, ticks, actions),
               nativeState(name, ticks, actions));
});

// Real mouse events on the schematic, then the runner with the matching actions.
check('clicks on a push button, a toggle switch and a keypad key, a slider dragged', async (page) => {
  const load = (name) => page.evaluate(({ project, program, clock }) => {
    ovelsimu.load(project, program, { clock });
    ovelsimu.home();
    return ovelsimu.state().components;
  }, { project: readExample(name, '.dps'), program: readExample(name, '.txt'), clock: kClock });
  const ticks = (n) => page.evaluate((n) => ovelsimu.ticks(n), n);
  const state = () => page.evaluate(() => ovelsimu.state());
  const box = (index) => page.evaluate((i) => ovelsimu.bodyBox(i), index);
  const centre = (b) => [b.x + b.width / 2, b.y + b.height / 2];

  let comps = await load('button_switch');
  const s1 = await box(comps.find((c) => c.label === 'S1').index);
  const k0 = await box(comps.find((c) => c.label === 'K0').index);
  await ticks(10);
  // Above the wire that crosses the button's middle: a press on the wire is the wire's.
  await page.mouse.move(s1.x + s1.width / 2, s1.y + s1.height / 4);
  await page.mouse.down();
  await ticks(40);
  expectSame('S1 held', await state(), nativeState('button_switch', 50, [[10, 'press:S1']]));
  await page.mouse.up();
  await ticks(50);
  expectSame('S1 let go', await state(), nativeState('button_switch', 100, [[10, 'press:S1'], [50, 'release:S1']]));
  await page.mouse.click(...centre(k0));
  await ticks(50);
  expectSame('K0 clicked', await state(),
             nativeState('button_switch', 150, [[10, 'press:S1'], [50, 'release:S1'], [100, 'toggle:K0']]));

  // The keypad's key 9: third column, second row of its keys.
  comps = await load('keypad');
  const keypad = await box(comps.find((c) => c.type === 10).index);
  await ticks(50);
  await page.mouse.move(keypad.x + 161, keypad.y + 42);
  await page.mouse.down();
  await ticks(100);
  await page.mouse.up();
  await ticks(150);
  expectSame('key 9', await state(), nativeState('keypad', 300, [[50, 'keydown:9'], [150, 'keyup:9']]));

  // The potentiometer's slider dragged to the far end of its body: the position it takes and
  // what the circuit makes of it are the runner's for sliding it there.
  comps = await load('voltmeter-pot');
  const pot = await box(comps.find((c) => c.label === 'R').index);
  await ticks(10);
  await page.mouse.move(...centre(pot.slider));
  await page.mouse.down();
  await page.mouse.move(pot.x + pot.width / 2, pot.y + 4, { steps: 5 });
  await page.mouse.up();
  await ticks(40);
  const slid = await state();
  const position = slid.components.find((c) => c.label === 'R').state.position;
  if (!(position > 0 && position <= 1))
    throw new Error(`the slider did not move (position ${position})`);
  expectSame('slider', slid, nativeState('voltmeter-pot', 50, [[10, `slide:${position}`]]));
});

check('the schematic matches ovelsimu-cli render --png', async (page) => {
  await page.setViewportSize({ width: 2400, height: 1600 });
  const measured = [];
  const failures = [];
  for (const name of exampleNames) {
    const png = path.join(work, name + '.png');
    const program = path.join(examples, name + '.txt');
    runner(['render', path.join(examples, name + '.dps'), ...(existsSync(program) ? [program] : []),
            '--ticks', String(kTicks), '--clock', kClock, '--png', png]);
    await pageState(page, name, kTicks);
    const result = await page.evaluate(async ({ reference, channel, blockChannel }) => {
      ovelsimu.home();
      const img = new Image();
      img.src = 'data:image/png;base64,' + reference;
      await img.decode();
      const w = img.width, h = img.height;
      const ref = new OffscreenCanvas(w, h).getContext('2d');
      ref.drawImage(img, 0, 0);
      const a = ref.getImageData(0, 0, w, h).data;
      const canvas = document.getElementById('schematic');
      if (canvas.width < w || canvas.height < h) return { error: `the view (${canvas.width}x${canvas.height}) is smaller than the picture (${w}x${h})` };
      const b = canvas.getContext('2d').getImageData(0, 0, w, h).data;
      // A pixel matches when the other picture has a pixel of its colour within one pixel
      // of it (anti-aliased edges fall half a pixel apart); checked both ways.
      const near = (x, y, from, to) => {
        const i = 4 * (y * w + x);
        for (let dy = -1; dy <= 1; ++dy)
          for (let dx = -1; dx <= 1; ++dx) {
            const u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            const j = 4 * (v * w + u);
            if (Math.abs(from[i] - to[j]) <= channel && Math.abs(from[i + 1] - to[j + 1]) <= channel &&
                Math.abs(from[i + 2] - to[j + 2]) <= channel) return true;
          }
        return false;
      };
      let differing = 0;
      for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x) if (!near(x, y, a, b) || !near(x, y, b, a)) ++differing;
      // Blocks of 4 x 4 pixels by their mean colour: text and edges drawn differently average
      // out, a part drawn in another colour or place does not.
      const kBlock = 4;
      const columns = Math.floor(w / kBlock), rows = Math.floor(h / kBlock);
      const blockDiffers = new Uint8Array(columns * rows);
      for (let r = 0; r < rows; ++r)
        for (let q = 0; q < columns; ++q) {
          const sum = [0, 0, 0, 0, 0, 0];
          for (let y = r * kBlock; y < (r + 1) * kBlock; ++y)
            for (let x = q * kBlock; x < (q + 1) * kBlock; ++x) {
              const i = 4 * (y * w + x);
              for (let c = 0; c < 3; ++c) { sum[c] += a[i + c]; sum[c + 3] += b[i + c]; }
            }
          const n = kBlock * kBlock;
          blockDiffers[r * columns + q] = [0, 1, 2].some((c) => Math.abs(sum[c] - sum[c + 3]) / n > blockChannel);
        }
      // A patch: a differing block whose eight neighbours differ too, a difference of 12 x 12
      // pixels or more (a lamp lit on one side only), which text and edges do not make.
      let differingBlocks = 0, patches = 0;
      const at = (q, r) => q >= 0 && r >= 0 && q < columns && r < rows && blockDiffers[r * columns + q];
      for (let r = 0; r < rows; ++r)
        for (let q = 0; q < columns; ++q) {
          if (!at(q, r)) continue;
          ++differingBlocks;
          let around = 0;
          for (let dr = -1; dr <= 1; ++dr) for (let dq = -1; dq <= 1; ++dq) around += at(q + dq, r + dr) ? 1 : 0;
          if (around === 9) ++patches;
        }
      const blocks = columns * rows;
      return { percent: (100 * differing) / (w * h), blockPercent: (100 * differingBlocks) / blocks, patches, w, h };
    }, { reference: readFileSync(png).toString('base64'), channel: kChannelTolerance,
         blockChannel: kBlockChannelTolerance });
    if (result.error) throw new Error(`${name}: ${result.error}`);
    measured.push(`${name} ${result.percent.toFixed(2)}%/${result.blockPercent.toFixed(2)}%`);
    if (result.percent > kPixelPercent || result.blockPercent > kBlockPercent || result.patches > 0)
      failures.push(`${name} (${result.w}x${result.h}): ${result.percent.toFixed(2)}% of the pixels, ` +
                    `${result.blockPercent.toFixed(2)}% of the blocks and ${result.patches} areas differ ` +
                    `(at most ${kPixelPercent}%, ${kBlockPercent}% and none)`);
  }
  console.log(`     pixels/blocks that differ: ${measured.join(', ')}`);
  if (failures.length) throw new Error(failures.join('; '));
  await page.setViewportSize({ width: 1280, height: 800 });
});

check('a program typed into the program pane runs and prints', async (page) => {
  await page.selectOption('#examples', { index: exampleNames.indexOf('blink') + 1 });
  await page.waitForFunction(() => document.getElementById('programText').value.includes('VUDORUZER'));
  await page.click('#stop');
  await page.click('#programText');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.keyboard.type('0 REM "VUDORUZER"\n10 REM "A = 6 * 7"\n20 REM "PRINT A"\n');
  await page.click('#run');
  await page.waitForFunction(() => document.getElementById('messages').textContent.includes('结束'), null, { timeout: 10000 });
  const shown = await page.textContent('#messages');
  if (!shown.includes('> 42 <')) throw new Error(`the message pane shows ${JSON.stringify(shown)}`);
  const buttons = await page.evaluate(() => ['run', 'pause', 'continue', 'stop'].map((b) => !document.getElementById(b).disabled));
  if (JSON.stringify(buttons) !== '[true,false,false,false]') throw new Error(`after the end the buttons are ${buttons}`);
});

check('bad files: a clear message, and what was open stays', async (page) => {
  await page.evaluate(({ project, program }) => ovelsimu.load(project, program, {}), {
    project: readExample('blink', '.dps'), program: readExample('blink', '.txt') });
  const before = await page.evaluate(() => JSON.stringify(ovelsimu.state().components));
  const editorBefore = await page.inputValue('#programText');
  const cases = [
    ['#openProject', 'broken.dps', '<?xml version="1.0"?><Project><Unclosed>', /broken\.dps/],
    ['#openProject', 'picture.dps', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 0xff, 0xfe, 0x00]), /picture\.dps/],
    ['#openProject', 'huge.dps', Buffer.alloc(5 << 20, 0x20), /huge\.dps.*(KiB)/],
    ['#openProgram', 'huge.txt', Buffer.alloc(2 << 20, 0x41), /huge\.txt.*(KiB)/],
    ['#openProgram', 'binary.txt', Buffer.from([0xff, 0xfe, 0x81, 0x30, 0xc0, 0x00, 0xff]), /binary\.txt/],
  ];
  for (const [input, name, content, shown] of cases) {
    await page.setInputFiles(input, { name, mimeType: 'application/octet-stream', buffer: Buffer.from(content) });
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    const message = await page.textContent('#notice');
    if (!shown.test(message)) throw new Error(`${name}: the page says ${JSON.stringify(message)}`);
    if (await page.evaluate(() => JSON.stringify(ovelsimu.state().components)) !== before)
      throw new Error(`${name}: the open circuit changed`);
    if (await page.inputValue('#programText') !== editorBefore) throw new Error(`${name}: the program pane changed`);
    await page.evaluate(() => { document.getElementById('notice').hidden = true; });
  }
});

check('sound: the clock words\' recordings after a click, a tune\'s notes', async (page) => {
  await page.mouse.click(300, 300);
  await page.waitForFunction(() => ovelsimu.soundRunning());
  await page.evaluate(({ project, program }) => {
    ovelsimu.load(project, program, { clock: '09:30:00' });
    ovelsimu.ticks(10);
  }, { project: readExample('talking_clock', '.dps'), program: readExample('talking_clock', '.txt') });
  // The state lists the words XZ SHANGWU 9 DIAN 3 SHI FEN; the page fetches their recordings.
  await page.waitForFunction(() => ['BS_XZ.wav', 'BS_SHANGWU.wav', 'BS_FEN.wav'].every((f) =>
    performance.getEntriesByType('resource').some((e) => e.name.endsWith('speech/' + f))));
  // The library's music strings put C4 on MIDI note 48.
  const notes = await page.evaluate(() => ovelsimu.tuneNotes('C4;36,36;G4;72').map((n) => n.note));
  if (JSON.stringify(notes) !== '[48,55]') throw new Error(`C4 G4 plays the notes ${notes}`);
});

check('opening by address, saving as downloads, the language switch', async (page) => {
  await openSite(page, 'index.html?project=examples/blink.dps&program=examples/blink.txt');
  await page.waitForFunction(() => document.getElementById('programText').value.includes('VUDORUZER'));
  if (await page.inputValue('#programText') !== blinkProgram) throw new Error('the program pane does not hold blink.txt');

  const saved = async (button) => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
    const file = path.join(work, download.suggestedFilename());
    await download.saveAs(file);
    return { name: download.suggestedFilename(), bytes: readFileSync(file) };
  };
  const program = await saved('#saveProgram');
  if (program.name !== 'blink.txt' || program.bytes.toString('utf8') !== blinkProgram)
    throw new Error(`the saved program is ${program.name} and differs from the pane`);
  const project = await saved('#saveProject');
  const nativeSaved = path.join(work, 'native-saved.dps');
  runner(['save', path.join(examples, 'blink.dps'), nativeSaved]);
  if (project.name !== 'blink.dps' || !project.bytes.equals(readFileSync(nativeSaved)))
    throw new Error(`the saved circuit ${project.name} differs from what ovelsimu-cli save writes`);

  for (const [lang, run] of [['en', 'Run'], ['zh', '运行']]) {
    await page.selectOption('#language', lang);
    if (await page.textContent('#run') !== run) throw new Error(`in ${lang} the Run button says ${await page.textContent('#run')}`);
  }

  await openSite(page, 'index.html?project=http://example.invalid/x.dps');
  await page.waitForFunction(() => !document.getElementById('notice').hidden);
  if (!/example\.invalid/.test(await page.textContent('#notice'))) throw new Error('a file of another site was not refused');
});
