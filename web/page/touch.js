// Fingers on the schematic: one finger is the mouse's left button (a tap clicks, a drag
// drags), held still it opens the context menu; two fingers pinch to zoom about their middle
// and move together to pan. A finger's press reaches the editor only once it is clear what
// the finger does (it moved, lifted, or a second finger came), so that a pinch never starts
// with a click. Mouse and pen go to the schematic's own handlers untouched.
import { $, page } from './page_state.js';
import { editor } from './schematic_view.js';

// A finger that travels less than this (CSS pixels) is held still; held this long, the
// context menu opens.
const kSlop = 8;
const kLongPressMs = 500;
// The editor zooms in steps of a quarter: an angle of 120 is one step.
const kZoomStep = 1.25;

const fingers = new Map();  // pointerId -> {x, y, startX, startY}
let one = null;             // the single finger's gesture: {id, state: 'waiting'|'sent'|'menu', timer}
let pinch = null;           // {distance, midX, midY, angle}

const at = (x, y, extra = {}) => ({ clientX: x, clientY: y, button: 0, buttons: 1, ...extra });
const middle = () => {
  const [a, b] = [...fingers.values()];
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, distance: Math.hypot(a.x - b.x, a.y - b.y) };
};

function cancelTimer() {
  if (one && one.timer) clearTimeout(one.timer);
  if (one) one.timer = null;
}

function down(e) {
  fingers.set(e.pointerId, { x: e.clientX, y: e.clientY, startX: e.clientX, startY: e.clientY });
  e.target.setPointerCapture?.(e.pointerId);
  if (fingers.size === 1) {
    one = { id: e.pointerId, state: 'waiting', timer: null };
    one.timer = setTimeout(() => {
      if (!one || one.state !== 'waiting') return;
      one.state = 'menu';
      const f = fingers.get(one.id);
      editor.pointer('menu', at(f.x, f.y, { button: 2, buttons: 0 }));
    }, kLongPressMs);
  } else if (fingers.size === 2) {
    // A second finger: the first one's gesture gives way to the pinch.
    cancelTimer();
    if (one && one.state === 'sent') {
      const f = fingers.get(one.id);
      editor.pointer('release', at(f.x, f.y, { buttons: 0 }));
    }
    one = null;
    const m = middle();
    pinch = { distance: m.distance, midX: m.x, midY: m.y, angle: 0 };
  }
}

function move(e) {
  const f = fingers.get(e.pointerId);
  if (!f) return;
  f.x = e.clientX;
  f.y = e.clientY;
  if (pinch && fingers.size >= 2) {
    const m = middle();
    if (m.x !== pinch.midX || m.y !== pinch.midY) {
      editor.pointer('wheel', at(m.x, m.y, { buttons: 0 }), { scrollX: pinch.midX - m.x, scrollY: pinch.midY - m.y });
      pinch.midX = m.x;
      pinch.midY = m.y;
    }
    if (pinch.distance > 0 && m.distance > 0) {
      // The zoom the fingers ask for, as wheel turns about their middle.
      const angle = Math.round((Math.log(m.distance / pinch.distance) / Math.log(kZoomStep)) * 120);
      if (angle !== pinch.angle) {
        editor.pointer('wheel', at(m.x, m.y, { buttons: 0, ctrlKey: true }), { wheelAngle: angle - pinch.angle });
        pinch.angle = angle;
      }
    }
    return;
  }
  if (!one || one.id !== e.pointerId) return;
  if (one.state === 'waiting' && Math.hypot(f.x - f.startX, f.y - f.startY) >= kSlop) {
    cancelTimer();
    one.state = 'sent';
    editor.pointer('press', at(f.startX, f.startY));
  }
  if (one.state === 'sent') editor.pointer('move', at(f.x, f.y));
}

function up(e, cancelled) {
  const f = fingers.get(e.pointerId);
  if (!f) return;
  fingers.delete(e.pointerId);
  if (one && one.id === e.pointerId) {
    cancelTimer();
    if (one.state === 'waiting' && !cancelled) {
      editor.pointer('press', at(f.startX, f.startY));
      editor.pointer('release', at(f.x, f.y, { buttons: 0 }));
    } else if (one.state === 'sent') {
      editor.pointer('release', at(f.x, f.y, { buttons: 0 }));
    }
    one = null;
  }
  if (fingers.size < 2) pinch = null;
}

export function startTouch() {
  const wrap = $('schematicWrap');
  // Caught on the way down to the canvas, before its own handlers see them.
  const touchOnly = (handler) => (e) => {
    if (e.pointerType !== 'touch' || !page.loaded) return;
    e.stopPropagation();
    e.preventDefault();
    handler(e);
  };
  wrap.addEventListener('pointerdown', touchOnly(down), { capture: true });
  wrap.addEventListener('pointermove', touchOnly(move), { capture: true });
  wrap.addEventListener('pointerup', touchOnly((e) => up(e, false)), { capture: true });
  wrap.addEventListener('pointercancel', touchOnly((e) => up(e, true)), { capture: true });
  // The menu a long press opened stays: the browser's own one does not come with it.
  wrap.addEventListener('contextmenu', (e) => {
    if (fingers.size || (one && one.state === 'menu')) {
      e.preventDefault();
      e.stopPropagation();
    }
  }, { capture: true });
}
