// The schematic: drawn by the shared painters through the module's drawing commands (the
// circuit and the editor's overlay), and the hand on it. Every pointer and key event goes
// as it is to the library's editor, the one the desktop program uses; the page only pans
// with the middle button and shows what the editor answers.
import { $, app, page, view, afterChange, emit } from './page_state.js';
import { OvelCanvas } from './canvas_replay.js';
import { OvelSound } from './sound.js';

const canvas = $('schematic');
const ctx = canvas.getContext('2d');

// The DOM's event kinds as the editor numbers them.
const Kind = { press: 0, move: 1, release: 2, double: 3, wheel: 4, leave: 5, menu: 6 };
const Keys = { Delete: 1, Escape: 2, Home: 3, '+': 4, '=': 4, '-': 5, '0': 6 };
// A wheel notch: 120 eighths of a degree; a browser's notch scrolls about 100 pixels.
const kAnglePerPixel = 1.2;

function modifiers(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0);
}

function fitCanvas() {
  const wrap = $('schematicWrap');
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.floor(wrap.clientWidth)), h = Math.max(1, Math.floor(wrap.clientHeight));
  if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
    canvas.width = Math.round(w * ratio);
    canvas.height = Math.round(h * ratio);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    page.dirty = true;
  }
  takeView(app.sim.editorView(w, h));
}

function takeView(v) {
  if (!v) return;
  view.zoom = v.zoom;
  view.x = v.x;
  view.y = v.y;
}

// What the editor answered: the view it keeps, whether the circuit or a device changed, the
// hint and the requests (the modules that host dialogs and menus listen for 'editor').
function take(answer) {
  if (!answer) return answer;
  takeView(answer.view);
  page.dragging = answer.dragging;
  page.dirty = true;
  if (answer.circuit || answer.devices) afterChange();
  emit('editor', answer);
  return answer;
}

export function draw() {
  fitCanvas();
  const ratio = window.devicePixelRatio || 1;
  const { nums, strings } = app.sim.paint(canvas.width, canvas.height, view.zoom * ratio, view.x, view.y);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  OvelCanvas.replay(ctx, nums, strings, app.pictures.images);
  page.dirty = false;
}

// Shows the circuit as a picture of it shows it: its area's corner at the top left, 100 %.
export function homeView() {
  fitCanvas();
  take(app.sim.editorHome());
}

function zoomStep(steps) {
  if (page.loaded) take(app.sim.editorZoom(steps));
}

// A box of the canvas (canvas units) where it is on the page, in CSS pixels.
export function pageBox(b) {
  const c = canvas.getBoundingClientRect();
  return { x: c.left + (b.x - view.x) * view.zoom, y: c.top + (b.y - view.y) * view.zoom,
           width: b.width * view.zoom, height: b.height * view.zoom };
}

// The editor's operations for the page's other modules and for tests.
export const editor = {
  pointer: (kind, e, extra = {}) => {
    const r = canvas.getBoundingClientRect();
    return take(app.sim.editorPointer(Kind[kind], e.button ?? 0, (e.buttons ?? 0) & 1 ? 1 : 0, modifiers(e),
                                      e.clientX - r.left, e.clientY - r.top, extra.wheelAngle || 0,
                                      extra.scrollX || 0, extra.scrollY || 0));
  },
  key: (key, mods = 0) => take(app.sim.editorKey(key, mods)),
  answer: (id, value) => take(app.sim.editorAnswer(id, value)),
  undo: () => take(app.sim.editorUndo()),
  redo: () => take(app.sim.editorRedo()),
  // A palette item dropped at a point of the page (CSS pixels).
  place: (item, clientX, clientY) => {
    const r = canvas.getBoundingClientRect();
    return take(app.sim.editorPlace(item, clientX - r.left, clientY - r.top));
  },
  fit: () => take(app.sim.editorFit()),
  projectText: () => app.sim.editorProjectText(),
};

function startHand() {
  let pan = null;
  canvas.tabIndex = 0;
  canvas.addEventListener('pointerdown', (e) => {
    if (!page.loaded) return;
    OvelSound.unlock();
    canvas.setPointerCapture(e.pointerId);
    canvas.focus({ preventScroll: true });
    if (e.button === 1) {
      pan = { x: e.clientX, y: e.clientY };
      e.preventDefault();
      return;
    }
    editor.pointer('press', e);
  });
  // The second press of a double-click, after its own press (as the desktop sees it).
  canvas.addEventListener('mousedown', (e) => {
    if (page.loaded && e.button === 0 && e.detail === 2) editor.pointer('double', e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!page.loaded) return;
    if (pan) {
      // The middle button drags the view: the page's own scrolling.
      editor.pointer('wheel', e, { scrollX: pan.x - e.clientX, scrollY: pan.y - e.clientY });
      pan = { x: e.clientX, y: e.clientY };
      return;
    }
    const r = canvas.getBoundingClientRect();
    if (!e.buttons) canvas.style.cursor = app.sim.editorCursor(e.clientX - r.left, e.clientY - r.top) ? 'pointer' : 'default';
    editor.pointer('move', e);
  });
  const release = (e) => {
    if (!page.loaded) return;
    if (pan && e.button === 1) {
      pan = null;
      return;
    }
    editor.pointer('release', e);
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('pointerleave', (e) => page.loaded && !e.buttons && editor.pointer('leave', e));
  canvas.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    if (page.loaded) editor.pointer('menu', e);
  });
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!page.loaded) return;
    if (e.ctrlKey || e.metaKey) editor.pointer('wheel', e, { wheelAngle: Math.round(-e.deltaY * kAnglePerPixel) });
    else editor.pointer('wheel', e, { scrollX: e.deltaX, scrollY: e.deltaY });
  }, { passive: false });
  canvas.addEventListener('keydown', (e) => {
    if (!page.loaded) return;
    const mods = modifiers(e);
    const key = (mods & 2) && e.key.toLowerCase() === 'a' ? 7 : Keys[e.key] || 0;
    if (!key) return;
    const answer = editor.key(key, mods);
    if (answer && answer.handled) e.preventDefault();
  });
  // Undo and redo wherever the focus is, but in a text the visitor edits.
  document.addEventListener('keydown', (e) => {
    if (!page.loaded || !(e.ctrlKey || e.metaKey) || e.altKey) return;
    if (e.target instanceof HTMLElement && e.target.closest('textarea, input, [contenteditable]')) return;
    const k = e.key.toLowerCase();
    if (k === 'z' && !e.shiftKey) editor.undo();
    else if (k === 'y' || (k === 'z' && e.shiftKey)) editor.redo();
    else return;
    e.preventDefault();
  });
}

export function startSchematicView() {
  startHand();
  $('zoomIn').addEventListener('click', () => zoomStep(1));
  $('zoomOut').addEventListener('click', () => zoomStep(-1));
  $('zoomReset').addEventListener('click', () => page.loaded && homeView());
  window.addEventListener('resize', () => { page.dirty = true; });
}
