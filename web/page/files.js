// Files in and out: opening a circuit and a program (from disk, from this site, from the
// example list), and saving them.
import { $, app, page, notice, on, emit, afterChange } from './page_state.js';
import { texts } from './language.js';
import { programText, setProgramText, programEdited, programSaved } from './program_pane.js';
import { offerExamples, mayDropProgram } from './welcome.js';
import { homeView } from './schematic_view.js';
import { kPageTick } from './run_loop.js';
import { refusalText } from './run_controls.js';

// The largest files the page opens: far more than any circuit or program for the board.
export const kMaxProjectBytes = 4 << 20;
export const kMaxProgramBytes = 1 << 20;

// Loads a circuit and, when given, its program; what was open stays when either cannot be
// read. Returns the error text, empty when all went well.
export function loadFiles(projectName, projectBytes, programName, programBytes, options, live) {
  if (projectBytes.length > kMaxProjectBytes) return texts.tooLarge(projectName, kMaxProjectBytes >> 10);
  if (programBytes && programBytes.length > kMaxProgramBytes) return texts.tooLarge(programName, kMaxProgramBytes >> 10);
  let decodedProgram = null;
  if (programBytes) {
    const decoded = app.sim.decodeProgram(programBytes);
    if (decoded.error) return texts.notOpened(programName, decoded.error);
    decodedProgram = decoded.text;
  }
  const result = app.sim.load(projectName, projectBytes, programName, programBytes, options);
  if (!result.loaded) return texts.notOpened(projectName, result.error);
  page.loaded = true;
  page.live = live;
  page.debt = 0;
  page.projectName = projectName;
  if (decodedProgram !== null) {
    page.programName = programName;
    setProgramText(decodedProgram);
  }
  emit('loaded');
  homeView();
  afterChange();
  return result.error ? refusalText(app.sim.refusal()) || texts.runRefused(result.error) : '';
}

async function readFile(file, limit) {
  if (file.size > limit) throw new Error(texts.tooLarge(file.name, limit >> 10));
  return new Uint8Array(await file.arrayBuffer());
}

// Files named in the address or the example list: only this site's own files.
async function fetchBytes(path, limit) {
  const url = new URL(path, document.baseURI);
  if (url.origin !== location.origin) throw new Error(texts.notSameSite(path));
  let response;
  try {
    response = await fetch(url);
  } catch (err) {
    throw new Error(texts.fetchFailed(path, err.message));
  }
  if (!response.ok) throw new Error(texts.fetchFailed(path, `${response.status} ${response.statusText}`));
  const length = Number(response.headers.get('Content-Length') || 0);
  if (length > limit) throw new Error(texts.tooLarge(path, limit >> 10));
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (bytes.length > limit) throw new Error(texts.tooLarge(path, limit >> 10));
  return bytes;
}

const baseName = (path) => path.split(/[/\\]/).pop();

export async function openPaths(projectPath, programPath) {
  try {
    const project = await fetchBytes(projectPath, kMaxProjectBytes);
    const program = programPath ? await fetchBytes(programPath, kMaxProgramBytes) : null;
    notice(loadFiles(baseName(projectPath), project, programPath ? baseName(programPath) : null, program,
                     { dt: kPageTick }, true));
  } catch (err) {
    notice(err.message);
  }
}

// An example from the list: its circuit and program; one without a program empties the
// program pane (asking first when the pane was edited).
export async function openExample(ex) {
  if (!ex.program && !mayDropProgram(programEdited())) return;
  await openPaths('examples/' + ex.project, ex.program ? 'examples/' + ex.program : null);
  if (!ex.program && page.loaded && page.projectName === ex.project) {
    page.programName = 'program.txt';
    setProgramText('');
  }
}

// The examples by title, with their line as the tooltip, in the page's language.
let exampleList = [];
function labelExamples() {
  const lang = document.documentElement.lang === 'zh' ? 'zh' : 'en';
  for (const o of $('examples').options) {
    if (!o.value) continue;
    const e = JSON.parse(o.value);
    o.textContent = (e.title && e.title[lang]) || e.name;
    o.title = (e.line && e.line[lang]) || '';
  }
}

export async function listExamples() {
  try {
    exampleList = await (await fetch('examples/index.json')).json();
    for (const e of exampleList) {
      const o = document.createElement('option');
      o.value = JSON.stringify(e);
      $('examples').append(o);
    }
    labelExamples();
  } catch (err) { /* a site without examples offers none */ }
  offerExamples(exampleList, openExample);
}
on('language', labelExamples);

function download(name, bytes, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

export function startFiles() {
  $('openProject').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    try {
      // The program pane's text goes on with the new circuit, as in the desktop program.
      notice(loadFiles(file.name, await readFile(file, kMaxProjectBytes), null, null, { dt: kPageTick }, true));
    } catch (err) {
      notice(err.message);
    }
  });
  $('openProgram').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    try {
      const decoded = app.sim.decodeProgram(await readFile(file, kMaxProgramBytes));
      if (decoded.error) return notice(texts.notOpened(file.name, decoded.error));
      page.programName = file.name;
      setProgramText(decoded.text);
      notice('');
    } catch (err) {
      notice(err.message);
    }
  });
  $('examples').addEventListener('change', (e) => {
    if (!e.target.value) return;
    const ex = JSON.parse(e.target.value);
    e.target.value = '';
    openExample(ex);
  });
  $('saveProgram').addEventListener('click', () => {
    download(page.programName || 'program.txt', programText(), 'text/plain;charset=utf-8');
    programSaved();
  });
  $('saveProject').addEventListener('click', () => {
    if (page.loaded) download(page.projectName, app.sim.projectBytes(), 'application/xml');
  });
}
