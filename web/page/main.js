// The page's start: each panel's module wires its own elements; this one starts them in
// order once the simulator's module is loaded, and opens what the address names.
import { $, app, page, on, emit } from './page_state.js';
import { setLanguage, startLanguage } from './language.js';
import { OvelSimulator } from './sim.js';
import { OvelSound } from './sound.js';
import { OvelCanvas } from './canvas_replay.js';
import { startProgramPane } from './program_pane.js';
import { startRunControls } from './run_controls.js';
import { startRunLoop } from './run_loop.js';
import { startSchematicView } from './schematic_view.js';
import { startFiles, listExamples, openPaths } from './files.js';
import { installApi } from './page_api.js';
import './messages.js';
import './run_watch.js';
import { startMonitor } from './monitor.js';
import { startStatusLine } from './status_line.js';
import { startTimeline } from './timeline.js';
import { startInstruments } from './instruments.js';
import { startPictures } from './pictures.js';
import { startWelcome, playOrKeep } from './welcome.js';
import { startEditPage, startEmpty } from './edit_page.js';
import { startEditorApi } from './editor_api.js';
// ---- classroom: offline, share links, embedding, checking with a scenario ----
import { startOffline, startFileHandling } from './offline.js';
import { startShare } from './share.js';
import { startEmbedMode, startEmbedding } from './embed.js';
import { startCheck, openScenarioAddress } from './check.js';

// Sounds the run started since the last change.
on('changed', () => {
  if (!app.sim) return;
  const started = app.sim.takeSounds();
  if (started.length) playOrKeep(started);
});

$('language').addEventListener('change', (e) => {
  localStorage.setItem('ovelsimu.language', e.target.value);
  setLanguage(e.target.value);
});
on('language', (lang) => { $('language').value = lang; });
document.addEventListener('pointerdown', () => OvelSound.unlock(), { capture: true });

startEmbedMode();
startOffline();
startProgramPane();
startRunControls();
startSchematicView();
startFiles();
startMonitor();
startStatusLine();
startTimeline();
startInstruments();
startPictures();
startWelcome();
setLanguage(startLanguage());

const ready = (async () => {
  app.sim = await OvelSimulator();
  OvelSound.setSimulator(app.sim);
  emit('ready');
  OvelSound.onChange((on) => { $('soundState').hidden = on; });
  app.pictures = OvelCanvas.loadPictures(app.sim.pictureSvg, 12);
  await app.pictures.ready;
  page.dirty = true;
  await listExamples();
  startRunLoop();
  const params = new URLSearchParams(location.search);
  const restored = await startEditPage();
  if (!restored && params.get('project')) await openPaths(params.get('project'), params.get('program'));
  startEmpty();
  await startCheck();
  await startShare();
  await openScenarioAddress();
  startFileHandling();
})();
installApi(ready);
startEditorApi();
startEmbedding(ready);
