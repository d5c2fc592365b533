// The monitor ("监视"): the line next, the timed action, the key shift, the variables, the
// return stack, the FOR loops and the microcontroller's pins, as the desktop program's
// monitor shows the library's program watch.
import { $, on } from './page_state.js';
import { addTexts, texts } from './language.js';
import { lastWatch } from './run_watch.js';

addTexts({
  zh: {
    monitor: '监视', monitorTip: '显示变量、当前行和引脚', monitorClose: '关闭',
    monitorLine: '当前行', monitorVariables: '变量', monitorReturns: '返回栈', monitorLoops: 'FOR 循环',
    monitorTimed: '定时动作', monitorKeyShift: '音调偏移', monitorPins: '引脚', monitorNone: '无',
    monitorAtBreakpoint: (line) => `${line} (断点)`,
    monitorLoop: (value, limit, line) => `${value} 到 ${limit}, 行 ${line}`,
    monitorTimedText: (kind, count) => `${kind}, 剩 ${count}`,
    monitorDepth: (depth) => `深度 ${depth}`,
    pinKinds: ['模拟输入', '模拟输出', '数字输入', '数字输出', '双向', '开关', '舵机PWM输入', '舵机PWM输出',
               '电机PWM输入', '电机PWM输出', '示波器输入'],
  },
  en: {
    monitor: 'Monitor', monitorTip: 'Show the variables, the current line and the pins',
    monitorClose: 'Close',
    monitorLine: 'Current line', monitorVariables: 'Variables', monitorReturns: 'Return stack',
    monitorLoops: 'FOR loops', monitorTimed: 'Timed action', monitorKeyShift: 'Key shift',
    monitorPins: 'Pins', monitorNone: 'none',
    monitorAtBreakpoint: (line) => `${line} (breakpoint)`,
    monitorLoop: (value, limit, line) => `${value} to ${limit}, line ${line}`,
    monitorTimedText: (kind, count) => `${kind}, ${count} left`,
    monitorDepth: (depth) => `depth ${depth}`,
    pinKinds: ['analog in', 'analog out', 'digital in', 'digital out', 'bidirectional', 'switch',
               'servo PWM in', 'servo PWM out', 'motor PWM in', 'motor PWM out', 'scope in'],
  },
});

// Section name, whether it starts unfolded; the first three are single rows.
const kSections = [['line'], ['timed'], ['keyShift'], ['variables', true], ['returns', true],
                   ['loops', true], ['pins', false]];
const kTitles = { line: 'monitorLine', timed: 'monitorTimed', keyShift: 'monitorKeyShift',
                  variables: 'monitorVariables', returns: 'monitorReturns', loops: 'monitorLoops',
                  pins: 'monitorPins' };

const sections = {};

function build() {
  const tree = $('monitorTree');
  for (const [name, open] of kSections) {
    const el = document.createElement(open === undefined ? 'div' : 'details');
    el.className = 'monitor-section';
    el.dataset.section = name;
    if (open) el.open = true;
    const head = document.createElement(open === undefined ? 'div' : 'summary');
    head.className = 'monitor-head';
    const title = document.createElement('b');
    const value = document.createElement('span');
    value.className = 'monitor-value';
    head.append(title, ' ', value);
    const rows = document.createElement('div');
    rows.className = 'monitor-rows';
    el.append(head, rows);
    tree.append(el);
    sections[name] = { el, title, value, rows };
  }
}

// The child rows of a section: [name, value] pairs; each row carries data-name for tests.
function setRows(section, rows) {
  const box = sections[section].rows;
  while (box.children.length > rows.length) box.lastChild.remove();
  rows.forEach(([name, value], i) => {
    let row = box.children[i];
    if (!row) {
      row = document.createElement('div');
      row.className = 'monitor-row';
      row.append(document.createElement('span'), document.createElement('span'));
      box.append(row);
    }
    row.dataset.name = name;
    if (row.firstChild.textContent !== name) row.firstChild.textContent = name;
    if (row.lastChild.textContent !== String(value)) row.lastChild.textContent = String(value);
  });
}

function show(w) {
  if ($('monitor').hidden) return;
  for (const [name] of kSections) sections[name].title.textContent = texts[kTitles[name]];
  const none = texts.monitorNone;
  let line = w && w.line !== null ? String(w.line) : none;
  if (w && w.breakpoint !== null) line = texts.monitorAtBreakpoint(w.breakpoint);
  sections.line.value.textContent = w ? line : none;
  sections.timed.value.textContent = w && w.timed ? texts.monitorTimedText(w.timed.kind, w.timed.count) : none;
  sections.keyShift.value.textContent = w ? String(w.keyShift) : '0';
  const letters = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'];
  setRows('variables', letters.map((c, i) => [c, w ? w.variables[i] : 0]));
  setRows('returns', w ? w.returnStack.map((l, i) => [String(i), l]) : []);
  sections.returns.value.textContent = texts.monitorDepth(w ? w.returnDepth : 0);
  setRows('loops', w ? w.loops.map((l) => [l.variable, texts.monitorLoop(l.value, l.limit, l.line)]) : []);
  sections.loops.value.textContent = String(w ? w.loops.length : 0);
  setRows('pins', w ? w.pins.map((p) => [p.name, `${texts.pinKinds[p.kind] ?? '?'}  ${p.level}  ${p.analog.toFixed(3)}`]) : []);
}

export function showMonitor(visible = true) {
  $('monitor').hidden = !visible;
  $('monitorButton').setAttribute('aria-pressed', String(visible));
  show(lastWatch);
}

export function startMonitor() {
  build();
  $('monitorButton').addEventListener('click', () => showMonitor($('monitor').hidden));
  $('monitorClose').addEventListener('click', () => showMonitor(false));
}

on('watch', show);
