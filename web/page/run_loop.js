// The page's clock: ticks the run at the chosen speed within each frame's budget, or in
// back-to-back tasks at speed max, and shows the run once a frame (at speed max, at most
// every kMaxShowMs).
import { app, page, notice, on, emit, afterChange } from './page_state.js';
import { draw } from './schematic_view.js';

// The page's tick: a millisecond of simulated time, a thousand ticks a second at speed 1,
// as the desktop program's calibrated tick on most machines.
export const kPageTick = 0.001;
const kTicksPerSecond = 1000;
// At most this long of every frame goes to ticking, so the page keeps answering; at speed
// max one task ticks kSliceMs (about a frame: input waits no longer than that, and fewer
// tasks leave more of the time to the ticks) before the browser takes its turn, and the
// run is shown at most every kMaxShowMs.
const kFrameBudgetMs = 12;
const kSliceMs = 16;
const kMaxShowMs = 100;

// Runs due ticks in slices of a few hundred until `count` ran or `budgetMs` is used up;
// returns how many ran.
function tickFor(count, budgetMs) {
  const start = performance.now();
  let ran = 0, n = 256;
  while (ran < count && performance.now() - start < budgetMs) {
    const slice = Math.min(count - ran, n);
    const error = app.sim.ticks(slice);
    ran += slice;
    page.ticked = true;
    if (error) {
      notice(error);
      page.live = false;
      break;
    }
    n = Math.min(n * 2, 8192);
  }
  return ran;
}

// At speed max the ticks run in back-to-back tasks of a few milliseconds, not tied to the
// frames: input and drawing take their turn between two tasks.
const pump = new MessageChannel();
let pumping = false;
pump.port1.onmessage = () => {
  pumping = false;
  if (!page.loaded || !page.live || page.speed !== 0 || page.dragging) return;
  tickFor(Infinity, kSliceMs);
  pumping = true;
  pump.port2.postMessage(0);
};

// The library's tick pacer says how many ticks the time since pacing began asks for; what
// cannot be done within the frame's share is dropped rather than owed, as the desktop
// program does. Pacing begins afresh whenever the speed changes, another circuit opens or a
// drag (during which no tick runs) ends.
let pacing = false;
export function restartPacing() {
  pacing = false;
}
on('loaded', restartPacing);

function frame(now) {
  page.lastFrame = now;
  const running = page.loaded && page.live && !page.dragging;
  if (running && page.speed > 0) {
    const t = now / 1000;
    if (!pacing) app.sim.pacerStart(t, kTicksPerSecond * page.speed);
    pacing = true;
    app.sim.pacerRan(tickFor(app.sim.pacerDue(t), kFrameBudgetMs), t);
  } else {
    pacing = false;
    if (running && !pumping) {
      pumping = true;
      pump.port2.postMessage(0);
    }
  }
  // At speed max the page shows the run (messages, buttons, the schematic) at most every
  // kMaxShowMs, and drawing takes at most a tenth of the time: what the browser does after
  // each change of the page (laying out the message pane, rasterising the schematic) costs
  // more than the drawing calls themselves, and the ticks get the rest.
  const showing = page.speed !== 0 || now >= page.nextShow;
  if (page.ticked && showing) {
    page.ticked = false;
    afterChange();
  }
  emit('frame', showing);
  if (page.loaded && page.dirty && showing) {
    const started = performance.now();
    draw();
    page.nextShow = now + Math.max(kMaxShowMs, 9 * (performance.now() - started));
  }
  requestAnimationFrame(frame);
}

export function startRunLoop() {
  requestAnimationFrame(frame);
}
