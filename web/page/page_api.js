// window.ovelsimu: the interface for tests and for pages that embed the simulator. load
// behaves as `ovelsimu-cli run PROJECT [PROGRAM]`: the run is driven by ticks(n) from then on
// (the page's own clock stays out unless {live: true}).
import { app, page, notice, afterChange } from './page_state.js';
import { texts } from './language.js';
import { loadFiles } from './files.js';
import { draw, homeView, pageBox } from './schematic_view.js';
import { setSpeed } from './run_controls.js';
import { OvelSound } from './sound.js';

const bytes = (x) => (typeof x === 'string' ? new TextEncoder().encode(x) : new Uint8Array(x));

function requireReady() {
  if (!app.sim) throw new Error('the simulator is still loading: wait for ovelsimu.ready');
}
function requireLoaded() {
  if (!page.loaded) throw new Error(texts.noProject);
}

// Extra operations a module adds (each name once).
export function extendApi(operations) {
  for (const [name, fn] of Object.entries(operations)) {
    if (name in window.ovelsimu) throw new Error(`ovelsimu.${name} is defined twice`);
    window.ovelsimu[name] = fn;
  }
}

export function installApi(ready) {
  window.ovelsimu = {
    ready,
    load(projectText, programText = null, { clock = '', sound = true, dt = 0.01, live = false,
                                             projectName = 'project.dps', programName = 'program.txt' } = {}) {
      requireReady();
      const error = loadFiles(projectName, bytes(projectText), programName,
                              programText === null ? null : bytes(programText),
                              { clock, sound, dt }, live);
      notice(error);
      if (error && !page.loaded) throw new Error(error);
      return error;
    },
    ticks(n) {
      requireLoaded();
      const error = app.sim.ticks(n);
      afterChange();
      if (error) throw new Error(error);
    },
    act(action) {
      requireLoaded();
      const error = app.sim.act(action);
      afterChange();
      if (error) throw new Error(error);
    },
    state: () => (page.loaded ? app.sim.state() : null),
    // The view as drawn now (for pictures and tests): draws at once.
    draw() { if (page.loaded) draw(); },
    home() {
      if (page.loaded) {
        homeView();
        draw();
      }
    },
    pictureArea: () => (page.loaded ? app.sim.pictureArea() : null),
    // Where the body of a component (by the state's "index") is on the page, in CSS pixels,
    // with its slider's box (or null); null when there is none.
    bodyBox(index) {
      const r = page.loaded ? app.sim.bodyRect(index) : null;
      if (!r) return null;
      return { ...pageBox(r), slider: r.slider ? pageBox(r.slider) : null };
    },
    setSpeed,
    tickCount: () => (page.loaded ? app.sim.tickCount() : 0),
    // The notes the page's synthesiser plays for a music string: [{time, duration, note, …}].
    tuneNotes: (music) => OvelSound.notesOf(app.sim.tuneSmf(music)),
    soundRunning: () => OvelSound.running(),
  };
}
