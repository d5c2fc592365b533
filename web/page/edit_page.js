// The page as an editor: starts the palette, the editor's questions and menus, the fingers on
// the schematic and the work kept in the browser, offers back kept work, and adds the editing
// operations to window.ovelsimu. Without a circuit from the address or kept work the page
// starts on a new, empty circuit, ready to build one from the palette.
import { app, page, on, notice } from './page_state.js';
import { addTexts, texts } from './language.js';
import { programText } from './program_pane.js';
import { editor, pageBox } from './schematic_view.js';
import { extendApi } from './page_api.js';
import { loadDesktopTexts } from './desktop_texts.js';
import { startPalette, paletteShown } from './palette.js';
import { startEditing } from './editing.js';
import { startTouch } from './touch.js';
import { startStorage, offerKeptWork, keepWork, keptWork } from './storage.js';
import { projectText, circuitUnsaved, programUnsaved, circuitDoc } from './documents.js';
import { tr } from './desktop_texts.js';
import { loadFiles, openEmpty } from './files.js';
import { kPageTick } from './run_loop.js';

addTexts({ zh: { palette: '元件', schematic: '电路图' }, en: { palette: 'Components', schematic: 'Schematic' } });

// The desktop's word on unsaved work, and its caption: the file's name once there is a file.
function showDocuments() {
  const circuit = circuitUnsaved(), program = programUnsaved();
  document.getElementById('unsaved').textContent =
    circuit && program ? tr('电路和程序未保存') : circuit ? tr('电路未保存') : program ? tr('程序未保存') : '';
  document.title = texts.title + (circuitDoc.titled ? ` - ${page.projectName}` : '');
}

const narrow = () => window.matchMedia('(max-width: 800px)').matches;

function requireLoaded() {
  if (!page.loaded) throw new Error(texts.noProject);
}

// Before the address's circuit opens: true when kept work was taken back instead.
export async function startEditPage() {
  await loadDesktopTexts();
  startPalette();
  startEditing();
  startTouch();
  const name = () => {
    document.getElementById('palette').setAttribute('aria-label', texts.palette);
    document.getElementById('schematic').setAttribute('aria-label', texts.schematic);
  };
  name();
  on('language', name);
  // On a narrow screen a circuit opened that is wider than the view is fitted into it, so its
  // whole width shows.
  on('loaded', () => {
    const wide = () => app.sim.pictureArea().width > document.getElementById('schematicWrap').clientWidth;
    if (narrow()) setTimeout(() => page.loaded && wide() && editor.fit());
  });
  extendApi({
    project: () => (page.loaded ? projectText() : null),
    program: () => programText(),
    // Where a pin of a component (by the state's "index"; the pin by name or index) is on the
    // page, in CSS pixels: the square in which a press finds it; null when there is none.
    pinBox(index, pin) {
      if (!page.loaded) return null;
      const M = app.sim.module;
      const name = new TextEncoder().encode(String(pin) + '\0');
      const p = M._malloc(name.length);
      M.HEAPU8.set(name, p);
      const r = JSON.parse(M.UTF8ToString(M._ovel_pin_rect(index, p)));
      M._free(p);
      return r && pageBox(r);
    },
    // Where a canvas point is on the page, in CSS pixels.
    pagePoint(x, y) {
      const b = pageBox({ x, y, width: 0, height: 0 });
      return { x: b.x, y: b.y };
    },
    undo() { requireLoaded(); editor.undo(); },
    redo() { requireLoaded(); editor.redo(); },
    palette: () => paletteShown(),
    // The work's copy kept in the browser as it stands once pending writes are done.
    keptWork: async () => { await keepWork(); return keptWork(); },
  });
  startStorage();
  setInterval(showDocuments, 1000);
  for (const event of ['loaded', 'saved', 'editor', 'language']) on(event, showDocuments);
  const restored = await offerKeptWork((work) => {
    const error = loadFiles(work.projectName, new TextEncoder().encode(work.project), null, null,
                            { dt: kPageTick }, true);
    notice(error);
  });
  return restored;
}

// No circuit from the address and none taken back: a new, empty one.
export function startEmpty() {
  if (!page.loaded) openEmpty();
}
