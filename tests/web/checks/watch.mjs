// Watching the run in the page with real events: a breakpoint set by a click on a line
// number pauses the run there and marks the line; the monitor shows the runner's values; an
// instrument opened by a click records a growing trace; the timeline dragged back shows an
// earlier tick as the runner shows it; a refused Run says why.
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { check, examples, expectSame, kClock, readExample, runner, work } from '../support.mjs';

// The runner's state after `ticks` ticks of a project text with an example's program.
function nativeRun(project, programName, ticks, args = []) {
  const dps = path.join(work, 'watch.dps'), out = path.join(work, 'watch.json');
  writeFileSync(dps, project);
  runner(['run', dps, path.join(examples, programName + '.txt'), '--ticks', String(ticks), '--clock', kClock,
          '--state', out, ...args]);
  return JSON.parse(readFileSync(out, 'utf8'));
}

// blink with an oscilloscope whose first input watches PB0.
export const blinkWithScope = readExample('blink', '.dps')
  .replace('</COMP>', '<record><CtrlNode TYPE="17"><POSX>330</POSX><POSY>220</POSY></CtrlNode></record></COMP>')
  .replace('</CONN>', '<record><CtrlNode TYPE="1"><SRCT>0</SRCT><SRCI>13</SRCI><DSTT>2</DSTT><DSTI>0</DSTI><POINT/></CtrlNode></record></CONN>');

const load = (page, project, program) => page.evaluate(({ project, program, clock }) => {
  ovelsimu.load(project, program, { clock });
  ovelsimu.home();
  ovelsimu.draw();
}, { project, program, clock: kClock });
const ticks = (page, n) => page.evaluate((n) => ovelsimu.ticks(n), n);
const state = (page) => page.evaluate(() => ovelsimu.state());

// The editor row of program line `number` in the pane.
const rowOf = (program, number) => program.split(/\r?\n/).findIndex((l) => l.startsWith(number + ' '));

check('a breakpoint clicked in the margin pauses the run there; the line is marked; the monitor agrees', async (page) => {
  const program = readExample('blink', '.txt');
  await load(page, readExample('blink', '.dps'), program);
  const row = rowOf(program, 50);  // PRINT N
  await page.locator(`#gutter .row[data-row="${row}"]`).click();
  if (!(await page.locator(`#gutter .row[data-row="${row}"]`).getAttribute('class')).includes('breakpoint'))
    throw new Error('the clicked line number shows no breakpoint');
  await ticks(page, 1500);
  const s = await state(page);
  expectSame('paused at the breakpoint', s, nativeRun(readExample('blink', '.dps'), 'blink', 1500, ['--break', '50']));
  if (!s.run.paused || s.run.breakpoint !== 50) throw new Error(`not paused at 50: ${JSON.stringify(s.run)}`);
  const current = await page.locator('#gutter .row[aria-current]').getAttribute('data-row');
  if (Number(current) !== row) throw new Error(`the marked line is row ${current}, not ${row}`);

  await page.locator('#monitorButton').click();
  const n = await page.locator('#monitor .monitor-row[data-name="N"] span:last-child').textContent();
  if (Number(n) !== s.run.variables.N) throw new Error(`the monitor shows N = ${n}, state() ${s.run.variables.N}`);
  const line = await page.locator('#monitor [data-section="line"] .monitor-value').textContent();
  if (line !== '50 (断点)') throw new Error(`the monitor's line is "${line}"`);
  const status = await page.locator('#statusState').textContent();
  if (status !== '已暂停') throw new Error(`the status line says "${status}"`);

  // F10 goes on one line; the mark follows; F9 on the cursor's line clears the breakpoint.
  await page.locator('#step').click();
  await ticks(page, 1);
  const next = await page.locator('#gutter .row[aria-current]').getAttribute('data-row');
  if (Number(next) !== rowOf(program, 60)) throw new Error(`after Step the marked row is ${next}`);
  await page.locator('#monitorClose').click();
});

check('the same breakpoint as --break: the page pauses where the runner pauses', async (page) => {
  const program = readExample('traffic_light', '.txt');
  // Marks set before the run starts: stopped, marked, then Run by its button.
  await load(page, readExample('traffic_light', '.dps'), program);
  await page.evaluate(() => ovelsimu.act('stop'));
  await ticks(page, 1);
  await page.locator(`#gutter .row[data-row="${rowOf(program, 70)}"]`).click();
  await page.locator('#run').click();
  await ticks(page, 8000);
  const s = await state(page);
  const native = nativeRun(readExample('traffic_light', '.dps'), 'traffic_light', 8000, ['--break', '70']);
  if (s.run.breakpoint !== 70 || native.run.breakpoint !== 70) throw new Error('not paused at 70');
  expectSame('traffic_light paused at 70', s.run, native.run);
});

check('a refused Run says why, in the page\'s language', async (page) => {
  await load(page, readExample('blink', '.dps'), '10 REM "PRINT 1"\n');
  let notice = await page.locator('#notice').textContent();
  if (!notice.includes('运行被拒绝') || !notice.includes('VUDORUZER')) throw new Error(`opened, the notice says "${notice}"`);
  await page.locator('#run').click();
  notice = await page.locator('#notice').textContent();
  if (!notice.includes('运行被拒绝') || !notice.includes('VUDORUZER')) throw new Error(`the notice says "${notice}"`);
  await page.selectOption('#language', 'en');
  await page.locator('#step').click();
  notice = await page.locator('#notice').textContent();
  if (!notice.startsWith('Run refused') || !notice.includes('header')) throw new Error(`the notice says "${notice}"`);
  await load(page, readExample('gate-chain', '.dps'), readExample('blink', '.txt'));
  await page.locator('#run').click();
  notice = await page.locator('#notice').textContent();
  if (!notice.includes('microcontroller')) throw new Error(`the notice says "${notice}"`);
  await page.selectOption('#language', 'zh');
});

check('a click on the oscilloscope opens its window; Run records a trace that grows', async (page) => {
  await load(page, blinkWithScope, readExample('blink', '.txt'));
  const comps = (await state(page)).components;
  const scope = await page.evaluate((i) => ovelsimu.bodyBox(i), comps.find((c) => c.type === 17).index);
  await page.mouse.click(scope.x + scope.width / 2, scope.y + scope.height / 2);
  const win = page.locator('#scopeWindow');
  // The window opens once no double-click can follow, as on the desktop.
  await win.waitFor({ state: 'visible', timeout: 5000 }).catch(() => {
    throw new Error('the oscilloscope window did not open');
  });
  await win.locator('.recorder-run').click();
  await ticks(page, 300);
  const first = Number(await win.getAttribute('data-count'));
  await ticks(page, 300);
  const second = Number(await win.getAttribute('data-count'));
  if (!(first > 0 && second > first)) throw new Error(`the trace does not grow: ${first}, ${second}`);
  const s = await state(page);
  if (s.scope.count !== second || s.scope.state !== 'sampling') throw new Error(`state(): ${JSON.stringify(s.scope).slice(0, 200)}`);
  await win.locator('.window-close').click();
});

check('the timeline dragged back shows an earlier tick as the runner shows it; Step Back goes a line back', async (page) => {
  await load(page, blinkWithScope, readExample('blink', '.txt'));
  const comps = (await state(page)).components;
  const scope = await page.evaluate((i) => ovelsimu.bodyBox(i), comps.find((c) => c.type === 17).index);
  await page.mouse.click(scope.x + scope.width / 2, scope.y + scope.height / 2);
  await page.locator('#scopeWindow .recorder-run').click();
  await ticks(page, 3000);
  await page.locator('#pause').click();
  const timeline = page.locator('#timeline');
  if (await timeline.isHidden()) throw new Error('no timeline while paused');
  // Drag the thumb from its end to about a third of the way.
  const box = await timeline.boundingBox();
  await page.mouse.move(box.x + box.width - 3, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 3, box.y + box.height / 2, { steps: 5 });
  await page.mouse.up();
  const s = await state(page);
  const tick = await page.evaluate(() => ovelsimu.tickCount());
  if (!(tick > 0 && tick < 2900)) throw new Error(`the timeline shows tick ${tick}`);
  const label = await page.locator('#timelineTick').textContent();
  if (label !== `第 ${tick} 拍`) throw new Error(`the label says "${label}" at tick ${tick}`);
  const native = nativeRun(blinkWithScope, 'blink', tick, ['--at', '0:scope:run']);
  // The oscilloscope's window went back with the run.
  expectSame(`the recorder at tick ${tick}`, s.scope, native.scope);
  if (Number(await page.locator('#scopeWindow').getAttribute('data-count')) !== native.scope.count)
    throw new Error('the oscilloscope window does not show the moment the timeline shows');
  expectSame(`the circuit at tick ${tick}`, s.components, native.components);
  if (s.run.variables.N !== native.run.variables.N) throw new Error('the variables differ from the runner\'s');
  const messages = await page.locator('#messages').textContent();
  if (messages.trim().split('\n').length !== native.messages.length) throw new Error('the messages are not those of that tick');
  // Step Back (Ctrl+F10): an earlier moment, its line marked.
  await page.keyboard.press('Control+F10');
  const back = await state(page);
  if (back.tick >= tick) throw new Error('Step Back did not go back');
  const shown = back.run.timedAction ? back.run.timedAction.line : back.run.nextLine;
  const marked = Number(await page.locator('#gutter .row[aria-current]').getAttribute('data-row'));
  if (marked !== rowOf(readExample('blink', '.txt'), shown)) throw new Error(`after Step Back row ${marked} is marked, the run stands at line ${shown}`);
  expectSame(`the circuit after Step Back (tick ${back.tick})`, back.components,
             nativeRun(blinkWithScope, 'blink', back.tick, ['--at', '0:scope:run']).components);
  // Continue runs on from the moment shown; what followed it is gone.
  await page.locator('#continue').click();
  await ticks(page, 10);
  const on = await state(page);
  if (!on.run.running || on.run.paused || on.tick < back.tick + 10 || on.tick >= 2900)
    throw new Error(`after Continue from tick ${back.tick}: tick ${on.tick}, ${on.run.state}`);
  await page.locator('#scopeWindow .window-close').click();
});

check('pictures: Ctrl+E offers PNG and SVG; the SVG is the runner\'s, the PNG the picture\'s size', async (page) => {
  await load(page, readExample('blink', '.dps'), readExample('blink', '.txt'));
  await ticks(page, 700);
  const save = async (button) => {
    await page.keyboard.press('Control+e');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
    const file = path.join(work, download.suggestedFilename());
    await download.saveAs(file);
    return { name: download.suggestedFilename(), bytes: readFileSync(file) };
  };
  const svg = await save('#saveSvg');
  const native = path.join(work, 'native.svg');
  runner(['render', path.join(examples, 'blink.dps'), path.join(examples, 'blink.txt'), '--ticks', '700',
          '--clock', kClock, '--svg', native]);
  if (svg.name !== 'project.svg' || !svg.bytes.equals(readFileSync(native)))
    throw new Error(`${svg.name} differs from ovelsimu-cli render --svg at the same tick`);
  const png = await save('#savePng');
  const area = await page.evaluate(() => ovelsimu.pictureArea());
  const [w, h] = [png.bytes.readUInt32BE(16), png.bytes.readUInt32BE(20)];
  if (png.name !== 'project.png' || png.bytes.toString('latin1', 1, 4) !== 'PNG' || w !== area.width || h !== area.height)
    throw new Error(`${png.name}: ${w} x ${h}, the picture's area is ${area.width} x ${area.height}`);
});
