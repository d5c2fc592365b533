// The program pane: the text Run starts, with its line numbers beside it; coloured as the
// desktop program colours it, the line the run executes next marked, and breakpoints in the
// margin (a click on a line number, or F9 on the cursor's line), and the lines the board will
// skip marked with why (the number's tooltip). The colours, the line to
// mark and what a marked row means come from the library (web_watch.cpp).
import { $, app, page, on, emit } from './page_state.js';
import { language } from './language.js';

export const programText = () => $('programText').value;

// The marked rows (editor lines, from 0). Marks follow their lines through edits.
const marks = new Set();
// The rows the board will skip, with why: row -> {code, en, zh} (from the library).
let skipped = new Map();
let shownRow = -1;
let lineCount = 1;


export function setProgramText(t) {
  $('programText').value = t;
  marks.clear();
  lineCount = t.split('\n').length;
  refreshPane();
  applyBreakpoints();
}

// The breakpoints the run pauses at: the marked rows that are program lines.
function applyBreakpoints() {
  if (app.sim && page.loaded) app.sim.setBreakpoints(programText(), [...marks]);
}

export function toggleBreakpoint(row) {
  if (marks.has(row)) marks.delete(row);
  else marks.add(row);
  updateGutter();
  applyBreakpoints();
  emit('breakpoints');
}

export const breakpointRows = () => [...marks].sort((a, b) => a - b);

function updateGutter() {
  const gutter = $('gutter');
  const lines = programText().split('\n').length;
  while (gutter.children.length > lines) gutter.lastChild.remove();
  while (gutter.children.length < lines) {
    const row = document.createElement('span');
    row.className = 'row';
    row.dataset.row = gutter.children.length;
    row.textContent = String(gutter.children.length + 1);
    gutter.append(row);
  }
  for (const row of gutter.children) {
    const r = Number(row.dataset.row);
    row.classList.toggle('breakpoint', marks.has(r));
    const skip = skipped.get(r);
    row.classList.toggle('skipped', Boolean(skip));
    if (skip) {
      row.dataset.skip = skip.code;
      row.title = language === 'zh' ? skip.zh : skip.en;
    } else {
      delete row.dataset.skip;
      row.removeAttribute('title');
    }
    if (r === shownRow) row.setAttribute('aria-current', 'step');
    else row.removeAttribute('aria-current');
  }
  syncScroll();
}

// The coloured copy of the text behind the (transparent) text area, one element a line.
function updateColours() {
  const text = programText();
  const lines = text.split('\n');
  const syntax = app.sim ? app.sim.programSyntax(text) : [];
  skipped = new Map(app.sim ? app.sim.skippedLines(text).map((s) => [s.row, s]) : []);
  const box = $('programColours');
  box.textContent = '';
  lines.forEach((line, i) => {
    const el = document.createElement('div');
    el.className = (i === shownRow ? 'line current' : 'line') + (skipped.has(i) ? ' skipped' : '');
    let at = 0;
    for (const [start, length, role] of syntax[i] || []) {
      if (start > at) el.append(line.slice(at, start));
      const span = document.createElement('span');
      span.className = 'syntax-' + role;
      span.textContent = line.slice(start, start + length);
      el.append(span);
      at = start + length;
    }
    if (at < line.length) el.append(line.slice(at));
    el.append('\n');
    box.append(el);
  });
}

function refreshPane() {
  updateColours();
  updateGutter();
}

function syncScroll() {
  const t = $('programText');
  $('gutter').scrollTop = t.scrollTop;
  $('programColours').style.transform = `translate(${-t.scrollLeft}px, ${-t.scrollTop}px)`;
}

// Marks below an edit move with their lines when lines are added or removed.
function followEdit() {
  const text = programText();
  const lines = text.split('\n').length;
  const delta = lines - lineCount;
  if (delta !== 0) {
    const t = $('programText');
    // The row the cursor is on after the edit; an edit adds or removes lines just above it.
    const cursorRow = text.slice(0, t.selectionStart).split('\n').length - 1;
    const from = delta > 0 ? cursorRow - delta : cursorRow;
    const moved = [...marks].map((r) => (r > from ? r + delta : r)).filter((r) => r >= 0 && r < lines);
    marks.clear();
    for (const r of moved) marks.add(r);
  }
  lineCount = lines;
  refreshPane();
  applyBreakpoints();
}

// The run's place, as the watch tells it: the row marked, scrolled to once when the run
// pauses or steps there.
let shownPaused = false;
function showRunPlace(w) {
  const row = w ? w.row : -1;
  const paused = Boolean(w && w.state === 'paused');
  const reveal = paused && (row !== shownRow || !shownPaused);
  shownPaused = paused;
  if (row !== shownRow) {
    shownRow = row;
    const box = $('programColours');
    for (const el of box.querySelectorAll('.current')) el.classList.remove('current');
    if (row >= 0 && box.children[row]) box.children[row].classList.add('current');
    updateGutter();
  }
  if (reveal && row >= 0) {
    const t = $('programText');
    const lineHeight = 18;
    const top = row * lineHeight;
    if (top < t.scrollTop || top + lineHeight > t.scrollTop + t.clientHeight)
      t.scrollTop = Math.max(0, (row - 3) * lineHeight);
    syncScroll();
  }
}

export function startProgramPane() {
  const t = $('programText');
  t.addEventListener('input', followEdit);
  t.addEventListener('scroll', syncScroll);
  t.addEventListener('keydown', (e) => {
    if (e.key !== 'F9' || e.shiftKey || e.ctrlKey || e.altKey) return;
    e.preventDefault();
    toggleBreakpoint(programText().slice(0, t.selectionStart).split('\n').length - 1);
  });
  // As on the desktop, the press in the margin sets or clears the mark.
  $('gutter').addEventListener('mousedown', (e) => {
    const row = e.button === 0 && e.target.closest('.row');
    if (!row) return;
    e.preventDefault();
    toggleBreakpoint(Number(row.dataset.row));
  });
  refreshPane();
}

on('watch', showRunPlace);
// Another circuit is a fresh session: it is told the marks the pane holds.
on('loaded', () => {
  applyBreakpoints();
  refreshPane();
});
on('ready', refreshPane);
on('language', updateGutter);
