// The schematic: drawn by the shared painters through the module's drawing commands, the
// view's zoom and position, and the hand on the devices.
import { $, app, page, view, afterChange, emit } from './page_state.js';
import { OvelCanvas } from './canvas_replay.js';
import { OvelSound } from './sound.js';

const kZooms = [0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4];

const canvas = $('schematic');
const ctx = canvas.getContext('2d');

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
  const area = app.sim.pictureArea();
  view.zoom = 1;
  view.x = area.x;
  view.y = area.y;
  page.dirty = true;
}

function setZoom(zoom) {
  // Zoom about the view's centre.
  const cx = view.x + canvas.clientWidth / 2 / view.zoom, cy = view.y + canvas.clientHeight / 2 / view.zoom;
  view.zoom = zoom;
  view.x = cx - canvas.clientWidth / 2 / zoom;
  view.y = cy - canvas.clientHeight / 2 / zoom;
  page.dirty = true;
}

function zoomStep(dir) {
  const i = kZooms.findIndex((z) => z >= view.zoom - 1e-9);
  const next = kZooms[Math.min(kZooms.length - 1, Math.max(0, (i < 0 ? kZooms.length - 1 : i) + dir))];
  setZoom(next);
}

const toCanvas = (e) => {
  const r = canvas.getBoundingClientRect();
  return { x: view.x + (e.clientX - r.left) / view.zoom, y: view.y + (e.clientY - r.top) / view.zoom };
};

// A box of the canvas (canvas units) where it is on the page, in CSS pixels.
export function pageBox(b) {
  const c = canvas.getBoundingClientRect();
  return { x: c.left + (b.x - view.x) * view.zoom, y: c.top + (b.y - view.y) * view.zoom,
           width: b.width * view.zoom, height: b.height * view.zoom };
}

// The hand: a press on a device works it (a push button stays down while the button is
// held); a press elsewhere drags the view.
function startHand() {
  let drag = null;
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !page.loaded) return;
    OvelSound.unlock();
    canvas.setPointerCapture(e.pointerId);
    const p = toCanvas(e);
    if (app.sim.handDown(p.x, p.y)) {
      drag = { hand: true };
      afterChange();
    } else {
      drag = { hand: false, x: e.clientX, y: e.clientY, vx: view.x, vy: view.y };
    }
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!page.loaded) return;
    const p = toCanvas(e);
    if (!drag) {
      canvas.style.cursor = app.sim.cursorAt(p.x, p.y) ? 'pointer' : 'default';
      return;
    }
    if (drag.hand) {
      app.sim.handMove(p.x, p.y);
      page.dirty = true;
    } else {
      view.x = drag.vx - (e.clientX - drag.x) / view.zoom;
      view.y = drag.vy - (e.clientY - drag.y) / view.zoom;
      page.dirty = true;
    }
  });
  const release = (e) => {
    if (!drag) return;
    if (drag.hand) {
      const p = toCanvas(e);
      const opened = app.sim.handUp(p.x, p.y);
      afterChange();
      if (opened) emit('instrument', opened);  // instruments.js opens its window
    }
    drag = null;
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.ctrlKey) return zoomStep(e.deltaY < 0 ? 1 : -1);
    view.x += e.deltaX / view.zoom;
    view.y += e.deltaY / view.zoom;
    page.dirty = true;
  }, { passive: false });
}

export function startSchematicView() {
  startHand();
  $('zoomIn').addEventListener('click', () => zoomStep(1));
  $('zoomOut').addEventListener('click', () => zoomStep(-1));
  $('zoomReset').addEventListener('click', () => page.loaded && homeView());
  window.addEventListener('resize', () => { page.dirty = true; });
}
