// The first visit: a loading indicator (nothing can be used before the simulator is ready),
// the desktop program's greeting and start hint on the empty canvas with the examples
// listed by title, sounds started before audio may play kept until it can, the file
// buttons reachable by keyboard, Ctrl+S, and the canvas focusable with a text alternative
// naming its parts and their state.
import { $, app, page, on } from './page_state.js';
import { addTexts, texts, language } from './language.js';
import { OvelSound } from './sound.js';

addTexts({
  zh: {
    greeting: '欢迎使用Ovel软件',
    pageHint: '打开一个电路和它的程序, 或者从下面选一个例子; 按 运行 (F5) 看它工作, 按 F10 一行一行地执行。',
    examplesHeading: '例子',
    schematicLabel: '电路图',
    noParts: '电路中没有元件',
  },
  en: {
    greeting: 'Welcome to Ovel',
    pageHint: 'Open a circuit and its program, or choose an example below; press Run (F5) to see it work, F10 to go line by line.',
    examplesHeading: 'Examples',
    schematicLabel: 'Schematic',
    noParts: 'The circuit has no parts',
  },
});

// ---- nothing usable before the simulator is ready ----
const kInert = ['toolbar', 'schematicWrap', 'programPane', 'messagePane'];
for (const id of kInert) if ($(id)) $(id).inert = true;
on('ready', () => {
  for (const id of kInert) if ($(id)) $(id).inert = false;
  $('loading').hidden = true;
  partNames = app.sim.partNames();
});

// ---- the greeting and the examples on the empty canvas ----
let examples = [];
let openExample = null;

function showWelcome() {
  $('welcome').hidden = page.loaded && !page.startCircuit;
  $('welcomeGreeting').textContent = texts.greeting;
  $('welcomeHint').textContent = texts.startHint;
  $('welcomePageHint').textContent = texts.pageHint;
  $('welcomeExamplesHeading').textContent = texts.examplesHeading;
  const list = $('welcomeExamples');
  list.textContent = '';
  for (const e of examples) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.className = 'example';
    button.dataset.name = e.name;
    const title = document.createElement('b');
    title.textContent = e.title[language] || e.name;
    const line = document.createElement('span');
    line.textContent = e.line[language] || '';
    button.append(title, ' ', line);
    button.addEventListener('click', () => openExample && openExample(e));
    item.append(button);
    list.append(item);
  }
}

// files.js hands over the example list and how one is opened.
export function offerExamples(list, open) {
  examples = list;
  openExample = open;
  showWelcome();
}

// ---- sounds before audio may play ----
// Each kind of sound keeps only its latest start (a later one would cut the earlier off).
const kept = new Map();
export function playOrKeep(started) {
  if (OvelSound.running()) return OvelSound.play(started);
  for (const s of started) kept.set(s.kind === 'tune' ? 'tune' : 'voice', s);
}
OvelSound.onChange((running) => {
  if (!running || !kept.size) return;
  const waiting = [...kept.values()];
  kept.clear();
  OvelSound.play(waiting);
});

// ---- the keyboard ----
function keyboardReach() {
  for (const label of document.querySelectorAll('label.file')) {
    label.tabIndex = 0;
    label.setAttribute('role', 'button');
    label.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' && e.key !== ' ') return;
      e.preventDefault();
      label.querySelector('input').click();
    });
  }
  // Ctrl+S saves the program, as 保存VUDORUZER does on the desktop.
  document.addEventListener('keydown', (e) => {
    if (!e.ctrlKey || e.shiftKey || e.altKey || e.key.toLowerCase() !== 's') return;
    e.preventDefault();
    $('saveProgram').click();
  });
}

// ---- the canvas's text alternative ----
let partNames = {};
let describedAt = 0;
function describeSchematic(force) {
  const now = performance.now();
  if (!force && now - describedAt < 500) return;
  describedAt = now;
  const s = page.loaded && app.sim ? app.sim.state() : null;
  const parts = s ? s.components.map((c) => {
    const name = [partNames[c.type] || `#${c.type}`, c.label].filter(Boolean).join(' ');
    const state = Object.entries(c.state || {}).map(([k, v]) => `${k} ${typeof v === 'object' ? JSON.stringify(v) : v}`);
    return state.length ? `${name} (${state.join(', ')})` : name;
  }) : [];
  const text = parts.length ? parts.join('; ') : texts.noParts;
  if ($('schematicText').textContent !== text) $('schematicText').textContent = text;
}

// As the start hint says: a right click on the empty canvas (no circuit, or one without
// parts) offers the examples: the first visit's list, until one is chosen, Escape or a
// click elsewhere.
function offerOnRightClick() {
  $('schematicWrap').addEventListener('contextmenu', (e) => {
    if (e.target !== $('schematic') || !app.sim) return;
    if (page.loaded && app.sim.state().components.length) return;
    e.preventDefault();
    $('welcome').hidden = false;
    const first = $('welcomeExamples').querySelector('button');
    if (first) first.focus();
  });
  const close = () => { if (page.loaded) $('welcome').hidden = true; };
  document.addEventListener('keydown', (e) => { if (e.key === 'Escape') close(); });
  document.addEventListener('pointerdown', (e) => { if (!$('welcomeBox').contains(e.target)) close(); }, true);
}

export function startWelcome() {
  keyboardReach();
  offerOnRightClick();
  const canvas = $('schematic');
  canvas.tabIndex = 0;
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-describedby', 'schematicText');
  showWelcome();
}

on('loaded', () => {
  showWelcome();
  describeSchematic(true);
});
on('language', () => {
  $('schematic').setAttribute('aria-label', texts.schematicLabel);
  showWelcome();
  describeSchematic(true);
});
on('watch', () => describeSchematic(false));
