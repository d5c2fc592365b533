// The two documents the page holds, as the desktop program keeps them: the circuit (tied to
// the file it came from or was saved to, or untitled; an example is an untitled copy) and
// the program pane's text. Each remembers the text it had when last opened or saved, so the
// page can tell unsaved work and ask before anything replaces it.
import { app, page } from './page_state.js';
import { programText } from './program_pane.js';
import { askSave } from './dialogs.js';
import { tr } from './desktop_texts.js';

const kCircuitUntitled = '单片机仿真文件的内容已经被更改,\r\n是否保存更改?';
const kCircuitTitled = '单片机仿真文件%s的内容已经被更改,\r\n是否保存更改?';
const kProgramUntitled = 'VUDORUZER程序的内容已经被更改,\r\n是否保存更改?';
const kProgramTitled = 'VUDORUZER程序%s的内容已经被更改,\r\n是否保存更改?';

// handle: the file's FileSystemFileHandle where the browser gave one (saving writes back
// into it); titled: the circuit came from, or went to, a file of the user's; copy: an
// unchanged copy of a file of this site (an example) needs no saving.
export const circuitDoc = { handle: null, titled: false, copy: false, saved: '' };
export const programDoc = { handle: null, titled: false, saved: '' };

// The circuit's project text as saving writes it (its bytes as one character each where they
// are not UTF-8, so that nothing is changed on the way).
export function projectText() {
  if (!page.loaded) return '';
  const bytes = app.sim.projectBytes();
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch (err) {
    let t = '';
    for (const b of bytes) t += String.fromCharCode(b);
    return t;
  }
}

const circuitEmpty = () => !page.loaded || (app.sim.state()?.components || []).length === 0;

export function circuitUnsaved() {
  if (circuitEmpty()) return false;
  const changed = projectText() !== circuitDoc.saved;
  return circuitDoc.titled ? changed : !circuitDoc.copy || changed;
}

export function programUnsaved() {
  const text = programText();
  if (text === programDoc.saved) return false;
  return programDoc.titled || text.trim() !== '';
}

export const unsavedWork = () => circuitUnsaved() || programUnsaved();

// After an open or a save: what the circuit holds now is what its file holds.
export function settleCircuit({ name = page.projectName, handle = null, titled = false, copy = false } = {}) {
  page.projectName = name;
  Object.assign(circuitDoc, { handle, titled, copy, saved: projectText() });
}

export function settleProgram({ name = page.programName, handle = null, titled = false } = {}) {
  page.programName = name;
  Object.assign(programDoc, { handle, titled, saved: programText() });
}

// The save questions before the circuit and the program are replaced (`program` false: only
// the circuit is): true to go on. 是 saves first (through `save`, which may be cancelled
// without stopping what follows), 否 goes on, 取消 stops.
export async function askBeforeReplacing({ circuit = true, program = true, save }) {
  if (circuit && circuitUnsaved()) {
    const answer = await askSave(circuitDoc.titled ? tr(kCircuitTitled, page.projectName)
                                                   : tr(kCircuitUntitled));
    if (answer === 'cancel') return false;
    if (answer === 'yes') await save.circuit();
  }
  if (program && programUnsaved()) {
    const answer = await askSave(programDoc.titled ? tr(kProgramTitled, page.programName)
                                                   : tr(kProgramUntitled));
    if (answer === 'cancel') return false;
    if (answer === 'yes') await save.program();
  }
  return true;
}
