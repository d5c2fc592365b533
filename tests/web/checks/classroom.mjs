// The page in a classroom: it works offline after one visit and Chromium finds it
// installable; a share link gives the same circuit and program in a fresh browser; a course
// page of another origin drives it by postMessage; and its check of a scenario gives the
// same verdicts and points as `ovelsimu-cli test`.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { deflateRawSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { check, cli, examples, readExample, site, work, openSite } from '../support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const docs = path.join(here, '..', '..', '..', 'docs');
const kBrowserArgs = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
                      '--disable-component-update', '--disable-sync', '--no-first-run'];

// A server of its own in front of the site's, which a check can stop: the page's origin is
// this one's.
async function stoppableServer() {
  const server = http.createServer(async (req, res) => {
    try {
      const r = await fetch(new URL(req.url, site));
      res.writeHead(r.status, { 'Content-Type': r.headers.get('Content-Type') || 'application/octet-stream' });
      res.end(Buffer.from(await r.arrayBuffer()));
    } catch (err) {
      res.writeHead(502);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

const ready = (page) => page.evaluate(() => window.ovelsimu.ready);
// Once this page's service worker has taken over, every file is in its cache.
const offlineReady = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller)
    await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
});

check('offline: after one visit, a reload without the server opens an example and plays its words', async (page, { browser }) => {
  const server = await stoppableServer();
  const context = await browser.newContext({ locale: 'zh-CN' });
  try {
    const p = await context.newPage();
    await p.goto(server.url + 'index.html');
    await ready(p);
    await offlineReady(p);
    await server.stop();
    await p.reload();
    await ready(p);
    await p.mouse.click(300, 300);
    await p.waitForFunction(() => ovelsimu.soundRunning());
    // The clock's words come from the worker's cache: the server is gone.
    const word = p.waitForResponse((r) => r.url().includes('/speech/'));
    const option = await p.$eval('#examples', (s) => [...s.options].find((o) => o.value && JSON.parse(o.value).project === 'talking_clock.dps').value);
    await p.selectOption('#examples', option);
    await p.waitForFunction(() => document.getElementById('programText').value.length > 0);
    await p.evaluate(() => ovelsimu.ticks(10));
    const r = await word;
    if (!r.ok() || !r.fromServiceWorker()) throw new Error(`${r.url()}: ${r.status()}, from the worker: ${r.fromServiceWorker()}`);
  } finally {
    await server.stop().catch(() => {});
    await context.close();
  }
});

check('opened from disk, the page says it must be served and how', async (page, { browser }) => {
  const copy = path.join(work, 'from-disk.html');
  writeFileSync(copy, await (await fetch(new URL('index.html', site))).text());
  const context = await browser.newContext({ locale: 'en-US' });
  try {
    const p = await context.newPage();
    await p.goto(pathToFileURL(copy).href);
    const said = await p.textContent('#servedNotice');
    if (!(await p.isVisible('#servedNotice')) || !said.includes('python3 -m http.server'))
      throw new Error(`from disk the page says ${JSON.stringify(said)}`);
  } finally {
    await context.close();
  }
});

check('installable: Chromium reports no installability errors; the manifest opens .dps files', async () => {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'ovel-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', args: kBrowserArgs,
  });
  try {
    const p = context.pages()[0] || await context.newPage();
    await p.goto(new URL('index.html', site).href);
    await ready(p);
    await offlineReady(p);
    const cdp = await context.newCDPSession(p);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors.length) throw new Error(`the manifest: ${JSON.stringify(manifest.errors)}`);
    const handlers = JSON.parse(manifest.data).file_handlers;
    if (!JSON.stringify(handlers).includes('.dps')) throw new Error('the manifest opens no .dps files');
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

check('share link: a fresh browser gets the same project() and program(); options; too long', async (page, { browser }) => {
  await openSite(page, 'index.html');
  // The program with text the page must keep byte for byte: CRLF-free lines, Chinese.
  const program = readExample('scan32', '.txt');
  await page.evaluate(({ project, program }) => {
    ovelsimu.load(project, program, { projectName: 'scan32.dps', programName: 'scan32.txt' });
  }, { project: readExample('scan32', '.dps'), program });
  await page.evaluate(() => { document.getElementById('programText').value += '\nREM 改过的程序\n'; });
  // The scenario being checked goes with the link.
  await page.evaluate((scenario) => ovelsimu.check(scenario, 'scan32.yaml'), readExample('scan32', '.yaml'));
  const shared = await page.evaluate(() => ({ project: ovelsimu.projectBytes(), program: ovelsimu.program() }));
  await page.click('#shareLink');
  await page.waitForFunction(() => location.hash.startsWith('#share='));
  const link = page.url();

  const context = await browser.newContext({ locale: 'en-US' });
  try {
    const p = await context.newPage();
    const withOptions = new URL(link);
    withOptions.search = '?lang=zh&speed=10&run=0';
    await p.goto(withOptions.href);
    await ready(p);
    const opened = await p.evaluate(() => ({ project: ovelsimu.projectBytes(), program: ovelsimu.program() }));
    if (JSON.stringify(opened.project) !== JSON.stringify(shared.project)) throw new Error('project() differs');
    if (opened.program !== shared.program) throw new Error('program() differs');
    await p.waitForSelector('#checkResults tr[data-verdict]');
    const checked = await p.textContent('#checkName');
    if (!checked.includes('scan32.yaml'))
      throw new Error(`the shared scenario: ${checked}`);
    const options = await p.evaluate(() => ({
      lang: document.documentElement.lang,
      speed: document.getElementById('speed').value,
      running: ovelsimu.state().run.running,
    }));
    if (JSON.stringify(options) !== '{"lang":"zh","speed":"10","running":false}')
      throw new Error(`?lang=zh&speed=10&run=0 gives ${JSON.stringify(options)}`);

    // A circuit and program too large for a link: said so, and the files offered instead.
    const long = await p.evaluate(() => {
      let text = '';
      for (let i = 0; i < 6000; ++i) text += `REM ${Math.random().toString(36)}${i}\n`;
      document.getElementById('programText').value = text;
      return ovelsimu.shareLink();
    });
    if (!long.tooLong) throw new Error(`a link of ${long.url.length} characters is not too long`);
    const [download] = await Promise.all([p.waitForEvent('download'), p.click('#shareLink')]);
    const notice = await p.textContent('#notice');
    if (!/KiB/.test(notice) || !download.suggestedFilename()) throw new Error(`too long: ${notice}`);

    // A broken link, and one that would unpack to 20 MiB, say so and open nothing.
    const bomb = deflateRawSync(Buffer.alloc(20 << 20)).toString('base64url');
    for (const [fragment, said] of [['AAAA', /./], [bomb, /KiB/]]) {
      await p.goto('about:blank');
      await p.goto(new URL(`index.html#share=${fragment}`, site).href);
      await ready(p);
      const notice = await p.textContent('#notice');
      // Nothing opened: the page stays on its empty circuit.
      if (!said.test(notice) || await p.evaluate(() => (ovelsimu.state()?.components || []).length !== 0))
        throw new Error(`a broken link (${fragment.length} characters) gave ${JSON.stringify(notice)}`);
    }
  } finally {
    await context.close();
  }
});

check('embedding: a course page of another origin loads a circuit by postMessage and reads state()', async (page, { browser }) => {
  // The course page on a site of its own (another port is another origin).
  const course = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(readFileSync(path.join(docs, 'embed-example.html')));
  });
  await new Promise((resolve) => course.listen(0, '127.0.0.1', resolve));
  const context = await browser.newContext();
  try {
    const p = await context.newPage();
    const simulator = new URL('index.html?embed=1', site).href;
    await p.goto(`http://127.0.0.1:${course.address().port}/embed-example.html?simulator=${encodeURIComponent(simulator)}`);
    await p.waitForFunction(() => window.course);
    const state = await p.evaluate(async ({ project, program }) => {
      await window.course.ready;
      const error = await window.course.call('load', project, program);
      if (error) throw new Error(error);
      await window.course.call('ticks', 100);
      return window.course.call('state');
    }, { project: readExample('blink', '.dps'), program: readExample('blink', '.txt') });
    if (!state || state.tick !== 100) throw new Error(`state() after 100 ticks: ${JSON.stringify(state).slice(0, 200)}`);
    const refused = await p.evaluate(() => window.course.call('eval', '1').catch((e) => e.message));
    if (!/no operation/.test(refused)) throw new Error(`an unknown operation gave ${refused}`);
    // The embedded page: the schematic and the run buttons, no file buttons.
    const frame = p.frames().find((f) => f.url().startsWith(site));
    const shown = await frame.evaluate(() => ['run', 'schematic', 'saveProject', 'openProject', 'programText']
      .map((id) => document.getElementById(id).checkVisibility()));
    if (JSON.stringify(shown) !== '[true,true,false,false,false]') throw new Error(`embedded, shown: ${shown}`);
  } finally {
    await context.close();
    course.closeAllConnections();
    course.close();
  }
});

// ---- checking with a scenario ----------------------------------------------------------------
function parseCsv(text) {
  const rows = [];
  let row = [], field = '', quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; } else if (c === '\n') { row.push(field.replace(/\r$/, '')); rows.push(row); row = []; field = ''; } else field += c;
  }
  const [head, ...body] = rows;
  return body.map((r) => Object.fromEntries(head.map((h, i) => [h, r[i]])));
}

// The runner's verdicts: per run its CSV row, per step how many runs it passed in.
function runnerVerdicts(scenario, program) {
  const csv = path.join(work, 'check.csv');
  const r = spawnSync(cli, ['test', scenario, '--csv', csv, '--summary', '-j', '1',
                            ...(program ? ['--programs', program] : [])], { encoding: 'utf8' });
  if (r.status === 2) return { refused: r.stderr.replace(/^ovelsimu-cli: /, '').trim() };
  const steps = [...r.stdout.matchAll(/^ {2}step (\d+).*: (\d+) of (\d+) passed/gm)].map((m) => Number(m[2]));
  return { runs: parseCsv(readFileSync(csv, 'utf8')), steps };
}

function compareCheck(what, page, runner) {
  if (runner.refused !== undefined) {
    if (!page.error || !runner.refused.includes(page.error.split(': ').slice(1).join(': ')))
      throw new Error(`${what}: the runner refuses (${runner.refused}), the page gives ${JSON.stringify(page).slice(0, 300)}`);
    return;
  }
  if (page.error) throw new Error(`${what}: the page refuses: ${page.error}`);
  if (page.scenarios.length !== runner.runs.length) throw new Error(`${what}: ${page.scenarios.length} runs, the runner ${runner.runs.length}`);
  page.scenarios.forEach((sc, i) => {
    const row = runner.runs[i];
    const mine = {
      scenario: sc.name, passed: sc.passed ? 'yes' : 'no',
      points: row['max points'] ? String(sc.points) : '', 'max points': row['max points'] ? String(sc.maxPoints) : '',
      'failed step': sc.passed || !sc.failedStep ? '' : String(sc.failedStep), message: sc.message.replace(/\n/g, '\\n'),
    };
    for (const [key, value] of Object.entries(mine))
      if (row[key] !== value && !(key === 'message' && sc.steps.some((s) => s.hidden)))
        throw new Error(`${what} [${sc.name}] ${key}: page ${JSON.stringify(value)}, runner ${JSON.stringify(row[key])}`);
  });
  const held = page.scenarios[0].steps.map((_, k) => page.scenarios.filter((sc) => sc.steps[k].verdict === 'P').length);
  if (JSON.stringify(held) !== JSON.stringify(runner.steps))
    throw new Error(`${what}: steps passed per run: page ${held}, runner ${runner.steps}`);
}

// The example's circuit with a program in the page, checked with a scenario's text.
async function pageCheck(page, name, scenarioText, programText, scenarioName = name + '.yaml') {
  return page.evaluate(({ name, project, program, scenario, scenarioName }) => {
    ovelsimu.load(project, program, { projectName: name + '.dps', programName: name + '.txt' });
    return ovelsimu.check(scenario, scenarioName);
  }, { name, project: readExample(name, '.dps'), program: programText, scenario: scenarioText, scenarioName });
}

check('check my work: every example scenario gives the runner\'s steps, verdicts and points', async (page) => {
  await openSite(page, 'index.html');
  for (const file of readdirSync(examples).filter((f) => f.endsWith('.yaml')).sort()) {
    const name = file.slice(0, -5);
    const result = await pageCheck(page, name, readExample(name, '.yaml'), readExample(name, '.txt'));
    compareCheck(file, result, runnerVerdicts(path.join(examples, file)));
  }
});

check('check my work: a wrong program fails where the runner fails it; hidden steps; broken files', async (page) => {
  // blink with LED0 lit for a shorter time: the model program: is replaced by the page's.
  const wrong = readExample('blink', '.txt').replace(/500/g, '300');
  if (wrong === readExample('blink', '.txt')) throw new Error('blink.txt has no 500 to change');
  const wrongFile = path.join(work, 'wrong.txt');
  writeFileSync(wrongFile, wrong);
  const scenario = readExample('blink', '.yaml');
  const failed = await pageCheck(page, 'blink', scenario, wrong);
  if (failed.scenarios[0].passed) throw new Error('the wrong program passed');
  compareCheck('blink with a wrong program', failed, runnerVerdicts(path.join(examples, 'blink.yaml'), wrongFile));

  // A step marked hidden shows its name and points, not what it checks.
  const hidden = scenario.replace(/  - after: 450 {2,}#[^\n]*\n {4}expect: \{lit: LED0\}/,
    '  - after: 450\n    name: secret\n    hidden: true\n    points: 2\n    expect: {lit: LED0}');
  if (hidden === scenario) throw new Error('blink.yaml changed: the hidden step was not placed');
  const hiddenFile = path.join(work, 'hidden.yaml');
  writeFileSync(hiddenFile, hidden);
  for (const f of ['blink.dps', 'blink.txt']) copyFileSync(path.join(examples, f), path.join(work, f));
  try {
    const result = await pageCheck(page, 'blink', hidden, wrong, 'hidden.yaml');
    compareCheck('a hidden step', { ...result }, runnerVerdicts(hiddenFile, wrongFile));
    if (!result.error) {
      const step = result.scenarios[0].steps[1];
      if (!step.hidden || step.name !== 'secret' || step.points !== 2 || 'message' in step || 'title' in step)
        throw new Error(`the hidden step shows ${JSON.stringify(step)}`);
      const row = await page.$$eval('#checkResults tr[data-verdict]', (rows) => rows[1].textContent);
      if (/LED0|expect|failed|未通过/.test(row)) throw new Error(`the hidden step's row shows ${row}`);
    }
  } finally {
    rmSync(hiddenFile, { force: true });
  }

  // A broken scenario: the reader's message, nothing run.
  const broken = await pageCheck(page, 'blink', 'project: blink.dps\nsteps:\n  - wait: {lit: LED9}\n', null);
  if (!/LED9/.test(broken.error || '')) throw new Error(`a broken scenario gave ${JSON.stringify(broken)}`);
  const outside = await pageCheck(page, 'blink', 'project: ../../../../../../x.dps\nsteps: []\n', null);
  if (!/outside/.test(outside.error || '')) throw new Error(`a project outside gave ${JSON.stringify(outside)}`);
});

check('check my work: the examples\' scenarios in the page, shown step by step', async (page) => {
  await openSite(page, 'index.html?project=examples/blink.dps&program=examples/blink.txt');
  await page.selectOption('#exampleScenarios', 'blink.yaml');
  await page.waitForSelector('#checkPane:not([hidden]) #checkResults tr[data-verdict]');
  const rows = await page.$$eval('#checkResults tr[data-verdict]', (r) => r.map((x) => x.dataset.verdict).join(''));
  if (!/^P+$/.test(rows)) throw new Error(`blink.yaml on blink: ${rows}`);
});

check('check my work: a check that would run for hours leaves the page working and can be stopped', async (page) => {
  await openSite(page, 'index.html?project=examples/blink.dps&program=examples/blink.txt');
  await page.evaluate(() => {
    ovelsimu.check('project: blink.dps\nprogram: blink.txt\nsettings: {tick-limit: 1000000000000}\n' +
                   'steps:\n  - wait: {printed: "never"}\n', 'endless.yaml');
  });
  await page.waitForSelector('#checkStop:not([hidden])');
  // The page answers while the check runs.
  await page.evaluate(() => ovelsimu.ticks(10));
  await page.click('#checkStop');
  const said = await page.textContent('#checkResults');
  if (!/stopped|停止/.test(said)) throw new Error(`a stopped check shows ${JSON.stringify(said)}`);
  // The next check has a module of its own again.
  const again = await page.evaluate((s) => ovelsimu.check(s, 'blink.yaml'), readExample('blink', '.yaml'));
  if (!again.scenarios || !again.scenarios[0].passed) throw new Error(`after a stop: ${JSON.stringify(again).slice(0, 300)}`);
});
