// The palette: the catalogue's four groups and their items (captions and one-line
// descriptions as the desktop program shows them, in the page's language), each item's icon
// drawn by the shared painters, an item already on the circuit greyed. Choosing a free item
// places its part (a click, or a drag onto the schematic: centred where it is dropped);
// choosing a greyed one selects and shows the part it placed. Placing and selecting are the
// editor's (schematic_view.js's exports); this module only offers the items.
import { $, app, page, on } from './page_state.js';
import { OvelCanvas } from './canvas_replay.js';
import { tr } from './desktop_texts.js';
import { editor, pageBox } from './schematic_view.js';

const kIconSize = 38;
const kPlacedNote = '已在电路上:单击选中它';
// How far the pointer must travel before a press on an item becomes a drag.
const kDragDistance = 6;

let items = [];     // the library's palette, in display order
let buttons = [];   // the item buttons, in the same order
let placed = [];    // per item: the index of its part on the circuit, or -1
let placedKey = '';

function paletteItems() {
  const M = app.sim.module;
  return JSON.parse(M.UTF8ToString(M._ovel_palette_items()));
}

function drawIcon(canvas, index) {
  const M = app.sim.module;
  const ratio = window.devicePixelRatio || 1;
  const pixels = Math.round(kIconSize * ratio);
  canvas.width = canvas.height = pixels;
  const lists = new Int32Array(M.HEAPU8.buffer, M._ovel_palette_icon(index, pixels), 4);
  const nums = new Float64Array(M.HEAPU8.buffer, lists[0], lists[1]);
  const strings = new TextDecoder().decode(M.HEAPU8.subarray(lists[2], lists[2] + lists[3])).split('\0');
  const ctx = canvas.getContext('2d');
  ctx.clearRect(0, 0, pixels, pixels);
  OvelCanvas.replay(ctx, nums, strings, app.pictures.images);
}

const tooltip = (item, isPlaced) =>
  tr(item.caption) + '\n' + tr(item.description) + (isPlaced ? '\n' + tr(kPlacedNote) : '');

function label() {
  for (const [i, item] of items.entries()) {
    const b = buttons[i];
    b.querySelector('span').textContent = tr(item.caption);
    b.setAttribute('aria-label', tr(item.caption));
    b.title = tooltip(item, placed[i] >= 0);
  }
  for (const header of $('palette').querySelectorAll('.paletteGroup > button')) {
    header.textContent = tr(header.dataset.caption);
  }
}

// Greys the items whose part is on the circuit.
function showPlaced() {
  if (!app.sim || !items.length) return;
  const M = app.sim.module;
  const key = M.UTF8ToString(M._ovel_palette_placed());
  if (key === placedKey) return;
  placedKey = key;
  placed = JSON.parse(key);
  for (const [i, b] of buttons.entries()) {
    const on = placed[i] >= 0;
    b.classList.toggle('placed', on);
    b.title = tooltip(items[i], on);
  }
}

// Places the item's part centred at a point of the page, or for a click (no point) with its
// body's corner at the canvas origin, as the desktop's palette click does: the editor keeps a
// dropped body clear of the top and left edges, so a drop left of and above the origin puts
// the corner there. An item whose part is on the circuit selects and shows it instead.
function choose(i, at = null) {
  if (!page.loaded) return;
  const origin = pageBox({ x: -100000, y: -100000, width: 0, height: 0 });
  const { clientX, clientY } = at || { clientX: origin.x, clientY: origin.y };
  editor.place(items[i].item, clientX, clientY);
  $('schematic').focus({ preventScroll: true });
}

function overSchematic(x, y) {
  const r = $('schematic').getBoundingClientRect();
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A press on an item: let go in place it chooses it; a drag carries its icon to the schematic.
function startDragging(button, i) {
  let press = null, ghost = null;
  button.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    press = { x: e.clientX, y: e.clientY, id: e.pointerId };
  });
  button.addEventListener('pointermove', (e) => {
    if (!press || e.pointerId !== press.id) return;
    if (!ghost && Math.hypot(e.clientX - press.x, e.clientY - press.y) >= kDragDistance && placed[i] < 0) {
      button.setPointerCapture(e.pointerId);
      ghost = button.querySelector('canvas').cloneNode();
      ghost.getContext('2d').drawImage(button.querySelector('canvas'), 0, 0);
      ghost.className = 'paletteGhost';
      document.body.append(ghost);
    }
    if (ghost) {
      ghost.style.left = `${e.clientX - kIconSize / 2}px`;
      ghost.style.top = `${e.clientY - kIconSize / 2}px`;
    }
  });
  // A press let go without a drag chooses the item; a drag let go on the schematic places
  // the part there. (The click that follows a press is left alone: clicks from the keyboard,
  // which come without a press, choose the item.)
  const end = (e, dropped) => {
    if (!press || e.pointerId !== press.id) return;
    press = null;
    if (!ghost) {
      if (dropped) choose(i);
      return;
    }
    ghost.remove();
    ghost = null;
    if (dropped && overSchematic(e.clientX, e.clientY)) choose(i, { clientX: e.clientX, clientY: e.clientY });
  };
  button.addEventListener('pointerup', (e) => end(e, true));
  button.addEventListener('pointercancel', (e) => end(e, false));
  button.addEventListener('click', (e) => { if (e.detail === 0) choose(i); });
}

function build() {
  items = paletteItems();
  const nav = $('palette');
  nav.replaceChildren();
  const groups = new Map();
  for (const [i, item] of items.entries()) {
    if (!groups.has(item.group)) {
      const section = document.createElement('section');
      section.className = 'paletteGroup';
      const header = document.createElement('button');
      header.type = 'button';
      header.dataset.caption = item.groupCaption;
      header.setAttribute('aria-expanded', 'true');
      const list = document.createElement('div');
      list.setAttribute('role', 'group');
      header.addEventListener('click', () => {
        const open = header.getAttribute('aria-expanded') !== 'true';
        header.setAttribute('aria-expanded', String(open));
        list.hidden = !open;
      });
      section.append(header, list);
      nav.append(section);
      groups.set(item.group, list);
    }
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'paletteItem';
    b.id = `paletteItem${item.item}`;
    const icon = document.createElement('canvas');
    icon.style.width = icon.style.height = `${kIconSize}px`;
    icon.setAttribute('aria-hidden', 'true');
    const caption = document.createElement('span');
    b.append(icon, caption);
    groups.get(item.group).append(b);
    buttons[i] = b;
    drawIcon(icon, i);
    startDragging(b, i);
  }
  placed = items.map(() => -1);
  placedKey = '';
  label();
  showPlaced();
}

export function startPalette() {
  build();
  on('changed', showPlaced);
  on('loaded', showPlaced);
  on('language', label);
}

// For tests: the items as the page shows them.
export const paletteShown = () => items.map((item, i) => ({
  item: item.item, group: tr(item.groupCaption), caption: tr(item.caption), description: tr(item.description),
  placed: placed[i] >= 0,
}));
