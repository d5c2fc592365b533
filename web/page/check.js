// "Check my work": a teacher's scenario file (from disk, from the examples, from the address's
// ?scenario= or a shared link) run against the circuit and the program in the page by the
// runner's own scenario code, each step shown with its name, verdict, points and message.
// A step the teacher marked hidden shows only its name and points.
import { $, app, page, notice, on } from './page_state.js';
import { addTexts, texts } from './language.js';
import { programText } from './program_pane.js';
import { extendApi } from './page_api.js';
import { shareScenario } from './share.js';
import { fetchBytes } from './files.js';

// Far more than any scenario a teacher writes.
const kMaxScenarioBytes = 1 << 20;

addTexts({
  zh: {
    openScenario: '打开测试',
    openScenarioTip: '打开老师的测试文件 (.yaml)，检查本页的电路和程序',
    exampleScenarios: '示例测试',
    checkTitle: (name) => `检查：${name}`,
    checkAgain: '再检查',
    checkClose: '关闭',
    checkStopCheck: '停止检查',
    checkRunning: '正在检查…',
    checkStopped: '检查已停止',
    checkSummary: (passed, points, max) =>
      (passed ? '通过' : '未通过') + (max > 0 ? `，得分 ${points}/${max}` : ''),
    checkHeld: '通过',
    checkFailed: '未通过',
    checkNotReached: '未执行',
    checkHidden: '（隐藏的步骤）',
    checkStep: '步骤',
    checkVerdict: '结果',
    checkPoints: '分数',
    checkMessage: '说明',
    scenarioTooLarge: (name) => `${name}：测试文件太大`,
  },
  en: {
    openScenario: 'Open test',
    openScenarioTip: 'Open a teacher\'s scenario file (.yaml) to check this page\'s circuit and program',
    exampleScenarios: 'Example tests',
    checkTitle: (name) => `Check: ${name}`,
    checkAgain: 'Check again',
    checkClose: 'Close',
    checkStopCheck: 'Stop the check',
    checkRunning: 'Checking…',
    checkStopped: 'The check was stopped',
    checkSummary: (passed, points, max) =>
      (passed ? 'passed' : 'failed') + (max > 0 ? `, ${points}/${max} points` : ''),
    checkHeld: 'passed',
    checkFailed: 'failed',
    checkNotReached: 'not reached',
    checkHidden: '(hidden step)',
    checkStep: 'Step',
    checkVerdict: 'Result',
    checkPoints: 'Points',
    checkMessage: 'Message',
    scenarioTooLarge: (name) => `${name}: the scenario file is too large`,
  },
});

let scenario = null;  // {name, text} of the scenario open
let last = null;      // what its last check gave
let worker = null;    // the check's own simulator (check_worker.js), started when first needed
let pending = null;   // the check under way: {resolve}

function endCheck(result) {
  const p = pending;
  pending = null;
  $('checkStop').hidden = true;
  last = result;
  show();
  if (p) p.resolve(result);
}

function stopCheck() {
  if (!pending) return;
  worker.terminate();
  worker = null;
  endCheck({ error: texts.checkStopped });
}

// Runs the open scenario against the page's circuit and program in the check's worker and
// shows what it gives; a check still under way is ended first.
export function check() {
  if (!scenario) return Promise.resolve(null);
  if (!page.loaded) {
    notice(texts.noProject);
    return Promise.resolve(null);
  }
  stopCheck();
  if (!worker) {
    worker = new Worker('check_worker.js');
    worker.onmessage = (e) => {
      // A module that failed is not used again.
      if (e.data.fault) {
        worker.terminate();
        worker = null;
      }
      endCheck(e.data);
    };
    worker.onerror = (e) => {
      e.preventDefault();
      endCheck({ error: e.message || texts.checkStopped });
    };
  }
  const program = programText();
  last = null;
  $('checkStop').hidden = false;
  show();
  return new Promise((resolve) => {
    pending = { resolve };
    worker.postMessage({ scenarioName: scenario.name, scenario: scenario.text,
                         project: app.sim.projectBytes(), program: program ? program : null });
  });
}

export function openScenario(name, text) {
  scenario = { name, text };
  return check();
}

function cell(row, text, className) {
  const td = document.createElement('td');
  td.textContent = text;
  if (className) td.className = className;
  row.append(td);
}

function show() {
  $('checkPane').hidden = !scenario;
  if (!scenario) return;
  $('checkName').textContent = texts.checkTitle(scenario.name);
  const out = $('checkResults');
  out.replaceChildren();
  if (!last) {
    if (pending) out.textContent = texts.checkRunning;
    return;
  }
  if (last.error) {
    const p = document.createElement('p');
    p.className = 'checkError';
    p.textContent = last.error;
    out.append(p);
    return;
  }
  for (const sc of last.scenarios) {
    const h = document.createElement('h3');
    h.className = sc.passed ? 'checkPassed' : 'checkFailed';
    h.textContent = `${sc.name}: ${texts.checkSummary(sc.passed, sc.points, sc.maxPoints)}`;
    out.append(h);
    if (sc.message && !sc.steps.some((s) => s.message === sc.message)) {
      const p = document.createElement('p');
      p.className = 'checkError';
      p.textContent = sc.message;
      out.append(p);
    }
    const table = document.createElement('table');
    const head = table.insertRow();
    for (const t of ['#', texts.checkStep, texts.checkVerdict, texts.checkPoints, texts.checkMessage]) {
      const th = document.createElement('th');
      th.textContent = t;
      head.append(th);
    }
    sc.steps.forEach((s, i) => {
      const row = table.insertRow();
      row.dataset.verdict = s.verdict;
      cell(row, String(i + 1));
      cell(row, s.name);
      if (s.hidden) {
        cell(row, texts.checkHidden, 'checkHiddenStep');
      } else {
        const [word, className] = s.verdict === 'P' ? [texts.checkHeld, 'checkPassed']
          : s.verdict === 'F' ? [texts.checkFailed, 'checkFailed'] : [texts.checkNotReached, ''];
        cell(row, word, className);
      }
      cell(row, s.points ? String(s.points) : '');
      cell(row, s.hidden ? '' : s.message || '');
    });
    out.append(table);
  }
}

async function fetchScenario(path) {
  const bytes = await fetchBytes(path, kMaxScenarioBytes, texts.scenarioTooLarge);
  return { name: path.split('/').pop(), text: new TextDecoder().decode(bytes) };
}

async function openPath(path) {
  try {
    const { name, text } = await fetchScenario(path);
    openScenario(name, text);
  } catch (err) {
    notice(err.message);
  }
}

// The examples' scenarios, from the site's list of them.
async function listScenarios() {
  try {
    for (const name of await (await fetch('examples/scenarios.json')).json()) {
      const o = document.createElement('option');
      o.value = name;
      o.textContent = name;
      $('exampleScenarios').append(o);
    }
  } catch (err) { /* a site without examples offers none */ }
}

// The panel's controls and the examples' scenarios; the page's interface gains check().
export async function startCheck() {
  extendApi({
    // Opens a scenario's text and checks with it; a promise of its result as the panel
    // shows it.
    check: (text, name = 'scenario.yaml') => openScenario(name, text),
    checkAgain: check,
  });
  shareScenario(() => scenario && { name: scenario.name, bytes: new TextEncoder().encode(scenario.text) },
                openScenario);
  $('openScenario').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    if (file.size > kMaxScenarioBytes) return notice(texts.scenarioTooLarge(file.name));
    openScenario(file.name, await file.text());
  });
  $('exampleScenarios').addEventListener('change', (e) => {
    const name = e.target.value;
    e.target.value = '';
    if (name) openPath('examples/' + name);
  });
  $('checkAgain').addEventListener('click', check);
  $('checkStop').addEventListener('click', stopCheck);
  $('checkClose').addEventListener('click', () => {
    stopCheck();
    scenario = last = null;
    show();
  });
  await listScenarios();
}

// The scenario the address names (?scenario=examples/blink.yaml), once its circuit is open.
export async function openScenarioAddress() {
  const path = new URLSearchParams(location.search).get('scenario');
  if (path) await openPath(path);
}


on('language', () => show());
