// Browser tests of the web page against the native runner: every file in checks/ adds its
// checks (support.mjs); they run in order on one page, and a check may open contexts of its
// own from the browser it is given. OVEL_WEB_CHECKS=REGEX runs only the checks it matches.
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { checks, site } from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const only = process.env.OVEL_WEB_CHECKS ? new RegExp(process.env.OVEL_WEB_CHECKS) : null;
for (const f of readdirSync(path.join(here, 'checks')).filter((f) => f.endsWith('.mjs')).sort())
  await import(pathToFileURL(path.join(here, 'checks', f)).href);

// ---- run them ------------------------------------------------------------------------------
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
let failed = 0;
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, locale: 'zh-CN' });
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(e.message));
  await page.goto(site);
  await page.evaluate(() => window.ovelsimu.ready);
  for (const { name, fn } of checks) {
    if (only && !only.test(name)) continue;
    const started = Date.now();
    try {
      await fn(page, { browser });
      if (pageErrors.length) throw new Error(`the page threw: ${pageErrors.splice(0).join('; ')}`);
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (err) {
      ++failed;
      console.log(`FAIL ${name}\n     ${err.message}`);
    }
  }
} finally {
  await browser.close();
}
console.log(failed ? `${failed} of ${checks.length} web checks failed` : `all ${checks.length} web checks passed`);
process.exit(failed ? 1 : 0);
