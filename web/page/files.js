// Files in and out: opening a circuit and a program (from disk, from this site, from the
// example list), a new empty circuit, and saving them, with the desktop's save questions
// before anything replaces unsaved work. Saving writes back into the file a circuit or a
// program came from where the browser allows it (the File System Access API), else the
// browser downloads the file.
import { $, app, page, notice, on, emit, afterChange } from './page_state.js';
import { texts, addTexts } from './language.js';
import { programText, setProgramText } from './program_pane.js';
import { homeView } from './schematic_view.js';
import { kPageTick } from './run_loop.js';
import { refusalText } from './run_controls.js';
import { offerExamples } from './welcome.js';
import { circuitDoc, programDoc, settleCircuit, settleProgram, askBeforeReplacing,
         unsavedWork } from './documents.js';

addTexts({
  zh: { newProject: '新建', newProjectTip: '新建一个空的电路', openTip: '打开电路 (可同时选中它的程序 .txt)' },
  en: { newProject: 'New', newProjectTip: 'A new, empty circuit',
        openTip: 'Open a circuit (its program .txt may be chosen with it)' },
});

// The largest files the page opens: far more than any circuit or program for the board.
export const kMaxProjectBytes = 4 << 20;
export const kMaxProgramBytes = 1 << 20;

const kProjectType = { description: '单片机仿真文件', accept: { 'application/xml': ['.dps'] } };
const kProgramType = { description: 'VUDORUZER文件文本格式', accept: { 'text/plain': ['.txt'] } };

// Loads a circuit and, when given, its program; what was open stays when either cannot be
// read. Returns the error text, empty when all went well.
export function loadFiles(projectName, projectBytes, programName, programBytes, options, live) {
  return load(projectName, projectBytes, programName, programBytes, options, live).error;
}

// As loadFiles, and says whether the circuit was opened: {opened, error}. What was opened
// is settled as a copy until the caller says where it came from.
function load(projectName, projectBytes, programName, programBytes, options, live) {
  const refused = (error) => ({ opened: false, error });
  if (projectBytes.length > kMaxProjectBytes) return refused(texts.tooLarge(projectName, kMaxProjectBytes >> 10));
  if (programBytes && programBytes.length > kMaxProgramBytes)
    return refused(texts.tooLarge(programName, kMaxProgramBytes >> 10));
  let decodedProgram = null;
  if (programBytes) {
    const decoded = app.sim.decodeProgram(programBytes);
    if (decoded.error) return refused(texts.notOpened(programName, decoded.error));
    decodedProgram = decoded.text;
  }
  const result = app.sim.load(projectName, projectBytes, programName, programBytes, options);
  if (!result.loaded) return refused(texts.notOpened(projectName, result.error));
  page.loaded = true;
  page.live = live;
  page.debt = 0;
  page.startCircuit = opensStartCircuit;
  opensStartCircuit = false;
  settleCircuit({ name: projectName, copy: true });
  if (decodedProgram !== null) {
    setProgramText(decodedProgram);
    settleProgram({ name: programName });
  }
  emit('loaded');
  homeView();
  afterChange();
  return { opened: true, error: result.error ? refusalText(app.sim.refusal()) || texts.runRefused(result.error) : '' };
}

async function readFile(file, limit) {
  if (file.size > limit) throw new Error(texts.tooLarge(file.name, limit >> 10));
  return new Uint8Array(await file.arrayBuffer());
}

// Files named in the address or the example list: only this site's own files. `tooLarge`
// words the refusal of a file over the limit.
export async function fetchBytes(path, limit, tooLarge = (p) => texts.tooLarge(p, limit >> 10)) {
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
  if (length > limit) throw new Error(tooLarge(path));
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (bytes.length > limit) throw new Error(tooLarge(path));
  return bytes;
}

const baseName = (path) => path.split(/[/\\]/).pop();
const isProgramName = (name) => /\.(txt|bas)$/i.test(name);

const saving = { circuit: () => saveCircuit(), program: () => saveProgram() };

// A file of this site (the address's project, an example): opened as an untitled copy.
export async function openPaths(projectPath, programPath, { ask = false } = {}) {
  if (ask && !(await askBeforeReplacing({ program: Boolean(programPath), save: saving }))) return;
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
// program pane. Both replace what the page holds, so the save questions come first.
export async function openExample(ex) {
  if (!(await askBeforeReplacing({ save: saving }))) return;
  await openPaths('examples/' + ex.project, ex.program ? 'examples/' + ex.program : null);
  if (!ex.program && page.loaded && page.projectName === ex.project) {
    setProgramText('');
    settleProgram({ name: 'program.txt' });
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

// Files the visitor chose, each {file, handle}: a circuit (.dps) and its program (.txt) together,
// or either alone. The circuit's program is the .txt of the same name when several are chosen.
async function openChosen(chosen) {
  const projects = chosen.filter((c) => !isProgramName(c.file.name));
  const programs = chosen.filter((c) => isProgramName(c.file.name));
  const project = projects[0] || null;
  const stem = (name) => name.replace(/\.[^.]*$/, '').toLowerCase();
  const program = (project && programs.find((p) => stem(p.file.name) === stem(project.file.name))) ||
                  programs[0] || null;
  if (!project && !program) return;
  if (!(await askBeforeReplacing({ circuit: Boolean(project), program: Boolean(program), save: saving }))) return;
  try {
    if (!project) {
      const decoded = app.sim.decodeProgram(await readFile(program.file, kMaxProgramBytes));
      if (decoded.error) return notice(texts.notOpened(program.file.name, decoded.error));
      setProgramText(decoded.text);
      settleProgram({ name: program.file.name, handle: program.handle, titled: true });
      return notice('');
    }
    const projectBytes = await readFile(project.file, kMaxProjectBytes);
    const programBytes = program ? await readFile(program.file, kMaxProgramBytes) : null;
    // The program pane's text goes on with the new circuit when no program comes with it.
    const result = load(project.file.name, projectBytes, program ? program.file.name : null, programBytes,
                        { dt: kPageTick }, true);
    if (result.opened) {
      settleCircuit({ name: project.file.name, handle: project.handle, titled: true });
      if (program) settleProgram({ name: program.file.name, handle: program.handle, titled: true });
    }
    notice(result.error);
  } catch (err) {
    notice(err.message);
  }
}

// The browser's own open dialog with file handles (saving then writes back), else the input.
async function chooseWithPicker(types, multiple) {
  try {
    const handles = await window.showOpenFilePicker({ types, multiple, excludeAcceptAllOption: false });
    return Promise.all(handles.map(async (handle) => ({ file: await handle.getFile(), handle })));
  } catch (err) {
    if (err.name !== 'AbortError') notice(err.message);
    return [];
  }
}

function download(name, bytes, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// Writes back into the document's file where the browser gave a handle to it, else downloads. Returns {name, handle} of where it went, or null when cancelled.
async function writeOut(doc, name, bytes, type) {
  const handle = doc.handle;
  try {
    if (handle && handle.createWritable) {
      const w = await handle.createWritable();
      await w.write(bytes);
      await w.close();
      return { name: handle.name || name, handle };
    }
  } catch (err) {
    if (err.name === 'AbortError') return null;
    notice(err.message);
    return null;
  }
  download(name, bytes, type);
  return { name, handle: null };
}

export async function saveCircuit() {
  if (!page.loaded) return;
  const to = await writeOut(circuitDoc, page.projectName, app.sim.projectBytes(), 'application/xml');
  if (to) settleCircuit({ ...to, titled: true });
  emit('saved');
}

export async function saveProgram() {
  const to = await writeOut(programDoc, page.programName, programText(), 'text/plain;charset=utf-8');
  if (to) settleProgram({ ...to, titled: true });
  emit('saved');
}

// An empty circuit, untitled (the program pane stays as it is). The page's start and New
// open one with the start hint over it (the first visit's greeting and examples).
let opensStartCircuit = false;
export function openEmpty() {
  opensStartCircuit = true;
  const empty = app.sim.module.UTF8ToString(app.sim.module._ovel_empty_project());
  const error = loadFiles('project.dps', new TextEncoder().encode(empty), null, null, { dt: kPageTick }, true);
  settleCircuit({ name: 'project.dps' });
  // What the page said before (a file that could not be opened) stays said.
  if (error) notice(error);
}

// New: an empty circuit and an empty program pane, untitled.
export async function newCircuit() {
  if (!app.sim) return;
  if (!(await askBeforeReplacing({ save: saving }))) return;
  openEmpty();
  setProgramText('');
  settleProgram({ name: 'program.txt' });
}

export function startFiles() {
  $('openProject').multiple = true;
  $('openProject').accept = '.dps,.xml,.txt';
  $('openProject').addEventListener('change', async (e) => {
    const files = [...e.target.files];
    e.target.value = '';
    await openChosen(files.map((file) => ({ file, handle: null })));
  });
  $('openProgram').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) await openChosen([{ file, handle: null }]);
  });
  // Where the browser hands out file handles, the open buttons take its dialog instead.
  if (window.showOpenFilePicker) {
    $('openProject').parentElement.addEventListener('click', async (e) => {
      e.preventDefault();
      await openChosen(await chooseWithPicker([kProjectType, kProgramType], true));
    });
    $('openProgram').parentElement.addEventListener('click', async (e) => {
      e.preventDefault();
      await openChosen(await chooseWithPicker([kProgramType], false));
    });
  }
  $('examples').addEventListener('change', (e) => {
    if (!e.target.value) return;
    const ex = JSON.parse(e.target.value);
    e.target.value = '';
    openExample(ex);
  });
  $('newProject').addEventListener('click', newCircuit);
  $('saveProgram').addEventListener('click', saveProgram);
  $('saveProject').addEventListener('click', saveCircuit);
  window.addEventListener('beforeunload', (e) => {
    if (!unsavedWork()) return;
    e.preventDefault();
    e.returnValue = '';
  });
}
