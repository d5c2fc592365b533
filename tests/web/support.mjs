// What the web page's browser checks share: the native runner to compare with, the examples,
// a deep comparison of states, and the list of checks (each file in checks/ adds its own).
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import path from 'node:path';

export const site = process.env.OVEL_SITE_URL;
export const cli = process.env.OVEL_CLI;
export const examples = process.env.OVEL_EXAMPLES;
export const work = process.env.OVEL_WORK;
export const kClock = '12:00:00';
export const kTicks = 2500;
// How closely the page's schematic must match the runner's PNG (drawn by Qt). Text is
// rasterised by Chromium in the page and by Qt natively, from the same fonts, and Qt draws
// the wires aliased where a canvas cannot, so edges differ; the picture matches when
//   - at most kPixelPercent of its pixels have no pixel of their colour (each channel within
//     kChannelTolerance) within one pixel in the other picture, both ways;
//   - at most kBlockPercent of its 4 x 4 blocks differ in mean colour (a channel by more
//     than kBlockChannelTolerance);
//   - no 12 x 12 pixel area differs throughout (a lamp lit in one picture only).
// The examples measured 0.3-2.9 % of pixels, 0.1-0.75 % of blocks and no such area; with
// the reference drawn 500 ticks earlier, blink shows 21 such areas and four more examples
// more than 1 % of blocks.
export const kPixelPercent = 4;
export const kBlockPercent = 1;
export const kChannelTolerance = 64;
export const kBlockChannelTolerance = 40;

// ---- the native runner ----------------------------------------------------------------
export function runner(args) {
  return execFileSync(cli, args, { stdio: ['ignore', 'pipe', 'pipe'] });
}

export function nativeState(name, ticks, actions = []) {
  const out = path.join(work, 'state.json');
  const program = path.join(examples, name + '.txt');
  runner(['run', path.join(examples, name + '.dps'), ...(existsSync(program) ? [program] : []),
          '--ticks', String(ticks), '--clock', kClock, '--state', out,
          ...actions.flatMap(([t, a]) => ['--at', `${t}:${a}`])]);
  return JSON.parse(readFileSync(out, 'utf8'));
}

// Where two JSON values differ ('' when they agree); numbers may differ in the last digits
// (the C libraries' mathematical functions may round differently).
export function difference(a, b, where = '$') {
  if (typeof a === 'number' && typeof b === 'number')
    return Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(a), Math.abs(b)) ? '' : `${where}: ${a} != ${b}`;
  if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object')
    return a === b ? '' : `${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`;
  if (Array.isArray(a) !== Array.isArray(b)) return `${where}: array and object`;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const k of keys) {
    if (!(k in a) || !(k in b)) return `${where}.${k}: only on one side`;
    const d = difference(a[k], b[k], `${where}.${k}`);
    if (d) return d;
  }
  return '';
}

// ---- the checks ---------------------------------------------------------------------------
export const checks = [];
export const check = (name, fn) => checks.push({ name, fn });
export const expectSame = (what, page, native) => {
  const d = difference(page, native);
  if (d) throw new Error(`${what}: the page's state differs from the runner's at ${d}`);
};

export const exampleNames = readdirSync(examples).filter((f) => f.endsWith('.dps')).map((f) => f.slice(0, -4)).sort();
export const blinkProgram = readFileSync(path.join(examples, 'blink.txt'), 'utf8').replace(/\r\n/g, '\n');
export const readExample = (name, ext) => {
  const f = path.join(examples, name + ext);
  return existsSync(f) ? readFileSync(f, 'utf8') : null;
};

// In the page: load through window.ovelsimu, then ticks and actions by tick.
export async function pageState(page, name, ticks, actions = []) {
  return page.evaluate(({ project, program, ticks, actions, clock }) => {
    ovelsimu.load(project, program, { clock });
    let t = 0;
    for (const [at, action] of actions) {
      ovelsimu.ticks(at - t);
      t = at;
      ovelsimu.act(action);
    }
    ovelsimu.ticks(ticks - t);
    return ovelsimu.state();
  }, { project: readExample(name, '.dps'), program: readExample(name, '.txt'), ticks, actions, clock: kClock });
}

// Opens an address of the site in the checks' shared page, as a visitor coming back would:
// the browser's leave question (unsaved work of an earlier check) is answered "leave", and
// the work the page kept from that visit, which it offers back before it is ready, is
// declined, so the page starts afresh. Resolves once the page is ready.
export async function openSite(page, address) {
  const leave = (d) => { if (d.type() === 'beforeunload') d.accept().catch(() => {}); };
  page.on('dialog', leave);
  try {
    await page.goto(new URL(address, site).href);
  } finally {
    page.off('dialog', leave);
  }
  const offered = page.locator('dialog[open]', { hasText: /上次运行没有正常结束|did not end normally/ });
  const ready = page.evaluate(() => window.ovelsimu.ready);
  let settled = false;
  ready.then(() => { settled = true; }, () => { settled = true; });
  while (!settled) {
    if (await offered.count()) await offered.getByRole('button', { name: /^(否|No)$/ }).click();
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await ready;
}
