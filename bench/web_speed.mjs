// The rounds of bench/web-speed.sh: the native runner's and the page's ticks per second on
// scan32, alternately, then the ratio of the medians.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.env.NODE_PATH, 'x.js'));
const { chromium } = require('playwright-core');
const cli = process.env.OVEL_CLI;
const project = path.join(process.env.OVEL_EXAMPLES, 'scan32.dps');
const program = path.join(process.env.OVEL_EXAMPLES, 'scan32.txt');
const kRounds = 3;
const kNativeTicks = 2_000_000;
const kPageSeconds = 4;

function nativeRate() {
  const start = process.hrtime.bigint();
  execFileSync(cli, ['run', project, program, '--ticks', String(kNativeTicks), '--no-sound'], { stdio: 'ignore' });
  return kNativeTicks / (Number(process.hrtime.bigint() - start) / 1e9);
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await page.goto(process.env.OVEL_SITE_URL);
await page.evaluate(() => window.ovelsimu.ready);

// The page runs scan32 on its own clock at speed max, drawing as it goes, as a visitor sees it.
async function pageRate() {
  return page.evaluate(async ({ p, q, seconds }) => {
    ovelsimu.load(p, q, { sound: false, live: true, dt: 0.001 });
    ovelsimu.setSpeed('max');
    await new Promise((r) => setTimeout(r, 500));
    const c0 = ovelsimu.tickCount(), t0 = performance.now();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const rate = (ovelsimu.tickCount() - c0) / ((performance.now() - t0) / 1000);
    ovelsimu.setSpeed('1');
    return rate;
  }, { p: readFileSync(project, 'utf8'), q: readFileSync(program, 'utf8'), seconds: kPageSeconds });
}

// The module's ticks alone (ticks(n), nothing drawn): tells the WebAssembly code's share of a
// gap from the page's own.
async function ticksRate() {
  return page.evaluate(({ p, q, ticks }) => {
    ovelsimu.load(p, q, { sound: false, dt: 0.001 });
    ovelsimu.ticks(ticks / 4);  // the engine compiles the hot code with its optimising tier
    const t0 = performance.now();
    for (let done = 0; done < ticks; done += 4000) ovelsimu.ticks(4000);
    return ticks / ((performance.now() - t0) / 1000);
  }, { p: readFileSync(project, 'utf8'), q: readFileSync(program, 'utf8'), ticks: kNativeTicks / 2 });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const natives = [], pages = [], bare = [];
for (let round = 1; round <= kRounds; ++round) {
  natives.push(nativeRate());
  pages.push(await pageRate());
  bare.push(await ticksRate());
  console.log(`round ${round}: native ${Math.round(natives.at(-1))} ticks/s, page ${Math.round(pages.at(-1))} ticks/s ` +
              `(ticks(n) alone ${Math.round(bare.at(-1))})`);
}
await browser.close();
const ratio = median(pages) / median(natives);
console.log(`scan32, speed max: the page runs ${ratio.toFixed(2)} times the native runner's ticks per second ` +
            `(${ratio >= 0.5 ? 'at least' : 'LESS than'} half); ticks(n) alone ` +
            `${(median(bare) / median(natives)).toFixed(2)} times`);
