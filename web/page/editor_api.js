// The editor's operations on window.ovelsimu, for tests and embedding pages: the project text
// as the editor leaves it, undo and redo, a palette item dropped at a page point, the
// answers to its questions.
import { page } from './page_state.js';
import { extendApi } from './page_api.js';
import { editor } from './schematic_view.js';

const loaded = (fn) => (...args) => (page.loaded ? fn(...args) : null);

export function startEditorApi() {
  extendApi({
    editor: {
      projectText: loaded(() => editor.projectText()),
      undo: loaded(() => editor.undo()),
      redo: loaded(() => editor.redo()),
      place: loaded((item, clientX, clientY) => editor.place(item, clientX, clientY)),
      answer: loaded((id, value) => editor.answer(id, value)),
      fit: loaded(() => editor.fit()),
    },
  });
}
