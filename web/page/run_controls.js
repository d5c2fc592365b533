// The run buttons with their keys, and the speed selector.
import { $, app, page, notice, on, afterChange } from './page_state.js';
import { texts } from './language.js';
import { programText } from './program_pane.js';
import { restartPacing } from './run_loop.js';

// The speeds the library offers (the desktop program's list), read once the module is ready.
let speeds = [];

function refreshButtons() {
  const b = page.loaded ? app.sim.buttons() : null;
  for (const name of ['run', 'pause', 'continue', 'stop', 'step']) $(name).disabled = !b || !b[name];
  $('saveProject').disabled = !page.loaded;
}

// A run button, as pressed on screen: the program pane's text is what Run starts.
export function press(action) {
  if (!page.loaded) return notice(texts.noProject);
  if (action === 'run' || action === 'next' || action === 'step') {
    const refused = app.sim.setProgram(programText());
    if (refused) return notice(texts.notOpened(page.programName, refused));
  }
  page.live = true;
  const error = app.sim.act(action);
  if (error) notice(error);
  afterChange();
}

export function setSpeed(label) {
  fillSpeeds();
  $('speed').value = String(speeds.find(([l]) => l === label)[1]);
  $('speed').dispatchEvent(new Event('change'));
}

export function startRunControls() {
  $('run').addEventListener('click', () => press('run'));
  $('pause').addEventListener('click', () => press('pause'));
  $('continue').addEventListener('click', () => press('continue'));
  $('stop').addEventListener('click', () => press('stop'));
  $('step').addEventListener('click', () => press('next'));
  document.addEventListener('keydown', (e) => {
    const b = page.loaded ? app.sim.buttons() : null;
    if (!b) return;
    let action = null;
    if (e.key === 'F5' && e.shiftKey) action = b.stop ? 'stop' : null;
    else if (e.key === 'F5') action = b.run ? 'run' : b.continue ? 'continue' : null;
    else if (e.key === 'F6') action = b.pause ? 'pause' : null;
    else if (e.key === 'F10') action = b.step ? (e.shiftKey ? 'step' : 'next') : null;
    if (!['F5', 'F6', 'F10'].includes(e.key)) return;
    e.preventDefault();
    if (action) press(action);
  });
  $('speed').addEventListener('change', (e) => {
    page.speed = Number(e.target.value);
    restartPacing();
  });
  refreshButtons();
}

// The speed selector, filled from the library once its module is ready (the first frame).
function fillSpeeds() {
  if (speeds.length || !app.sim) return;
  speeds = app.sim.speeds();
  for (const [label, factor] of speeds) {
    const o = document.createElement('option');
    o.value = String(factor);
    o.textContent = label === 'max' ? texts.max : label;
    $('speed').append(o);
  }
  $('speed').value = String(page.speed);
}
on('frame', fillSpeeds);

on('changed', refreshButtons);
on('language', () => { if (speeds.length) $('speed').options[speeds.length - 1].textContent = texts.max; });
