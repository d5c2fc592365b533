// The work kept in the browser: while the circuit or the program has unsaved changes, a copy
// of both goes into IndexedDB as the visitor works (checked every second and when the tab is
// hidden), and it is removed once nothing is unsaved. After a reload or a crashed tab the
// page offers the copy back with the desktop program's recovery question.
import { page, on } from './page_state.js';
import { programText, setProgramText } from './program_pane.js';
import { askYesNo } from './dialogs.js';
import { tr } from './desktop_texts.js';
import { projectText, unsavedWork, settleCircuit, settleProgram, circuitDoc, programDoc } from './documents.js';

const kDatabase = 'ovelsimu';
const kStore = 'work';
const kKey = 'current';
const kOffer = '上次运行没有正常结束。\n%1 时保存了单片机仿真文件%2的未保存内容。\n是否恢复?';
const kUntitled = '(未命名)';

let db = null;
// Nothing is written or removed before the copy of an earlier visit was offered back: a tab
// closed while the question is open keeps it.
let offered = false;
let lastKept = null;  // the copy as last written ('' once removed)
let writes = Promise.resolve();

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(kDatabase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transact(mode, work) {
  return new Promise((resolve, reject) => {
    const t = db.transaction(kStore, mode);
    const request = work(t.objectStore(kStore));
    t.oncomplete = () => resolve(request.result);
    t.onerror = t.onabort = () => reject(t.error);
  });
}

// The work as it stands, or null when nothing is unsaved.
function currentWork() {
  if (!unsavedWork()) return null;
  return {
    project: page.loaded ? projectText() : '', projectName: page.projectName,
    circuitTitled: circuitDoc.titled, program: programText(), programName: page.programName,
    programTitled: programDoc.titled,
  };
}

// Writes the copy when the work changed since the last one, removes it when all is saved.
export function keepWork() {
  if (!db || !offered) return writes;
  const work = currentWork();
  const key = work ? JSON.stringify(work) : '';
  if (key === lastKept) return writes;
  lastKept = key;
  writes = writes.then(() => transact('readwrite', (s) => (work ? s.put({ ...work, savedAt: Date.now() }, kKey)
                                                               : s.delete(kKey))))
    .catch(() => { lastKept = null; /* never in the way: the work is still in the page */ });
  return writes;
}

const pad = (n) => String(n).padStart(2, '0');
const when = (t) => {
  const d = new Date(t);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ` +
         `${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
};

// At start: offers back the work kept by an earlier visit. `restore(work)` opens its circuit;
// true when the work was taken back.
export async function offerKeptWork(restore) {
  try {
    db = await open();
  } catch (err) {
    return false;  // a browser without storage for this site keeps nothing
  }
  const work = await transact('readonly', (s) => s.get(kKey)).catch(() => null);
  if (!work) {
    offered = true;
    return false;
  }
  const name = work.circuitTitled ? work.projectName : tr(kUntitled);
  const yes = await askYesNo(tr(kOffer, when(work.savedAt), name));
  if (!yes) {
    offered = true;
    lastKept = null;
    await transact('readwrite', (s) => s.delete(kKey)).catch(() => {});
    return false;
  }
  if (work.project) restore(work);
  setProgramText(work.program);
  // Taken back, the work is unsaved again: untitled, with nothing saved to compare with.
  settleCircuit({ name: work.projectName });
  circuitDoc.saved = '';
  settleProgram({ name: work.programName });
  programDoc.saved = '';
  offered = true;
  keepWork();
  return true;
}

export function startStorage() {
  setInterval(keepWork, 1000);
  document.addEventListener('visibilitychange', () => { if (document.hidden) keepWork(); });
  window.addEventListener('pagehide', keepWork);
  on('saved', keepWork);
  on('loaded', keepWork);
}

// For tests: the work's copy as stored now (null when there is none).
export async function keptWork() {
  await writes;
  return db ? transact('readonly', (s) => s.get(kKey)).catch(() => null) : null;
}
