// What the page's modules share: the simulator once loaded, the run's pacing state, the view
// of the schematic, the notice line, and a small event hub so that a panel follows what
// happens (a circuit opened, a run changed, the language switched) without importing the
// others.

export const $ = (id) => document.getElementById(id);

// The WebAssembly simulator (sim.js) and the pictures its painters use, set once ready.
export const app = { sim: null, pictures: { images: [] } };

export const page = {
  loaded: false,
  live: false,       // the page's own clock ticks the run (not an embedding script)
  speed: 1,
  debt: 0,           // ticks due but not yet run
  lastFrame: 0,
  dirty: true,       // the schematic needs drawing
  ticked: false,     // ticks ran since the last frame
  nextShow: 0,       // at speed max: the time the page may show the run again
  startCircuit: false,  // the circuit shown is the page's own empty one of the start or New
  projectName: 'project.dps',
  programName: 'program.txt',
};

// The canvas point at the view's top-left corner, and the zoom.
export const view = { zoom: 1, x: 0, y: 0 };

export function notice(message) {
  const n = $('notice');
  n.textContent = message || '';
  n.hidden = !message;
}

// Events: 'changed' (the run or the circuit changed: messages, sounds, buttons, picture),
// 'loaded' (another circuit was opened), 'language' (the texts were switched), 'frame' (once
// per animation frame, with `showing`: whether the run may be shown in this frame).
const listeners = new Map();
export function on(event, fn) {
  if (!listeners.has(event)) listeners.set(event, []);
  listeners.get(event).push(fn);
}
export function emit(event, ...args) {
  for (const fn of listeners.get(event) || []) fn(...args);
}

// After anything that may have changed the run: the panels take what is new.
export function afterChange() {
  emit('changed');
  page.dirty = true;
}
