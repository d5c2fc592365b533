// What the schematic's editor asks the page to show: its questions (the delete question, the
// line-style dialog), its context menus, its hint line, and whether undo and redo can go on;
// and the undo and redo buttons. The editor decides, this module only shows and answers.
import { $, on } from './page_state.js';
import { addTexts } from './language.js';
import { tr } from './desktop_texts.js';
import { editor } from './schematic_view.js';
import { askDelete, askWireStyle } from './dialogs.js';
import { showMenu, closeMenu } from './context_menu.js';

addTexts({
  zh: { undo: '撤销', redo: '重做', undoTip: '撤销 (Ctrl+Z)', redoTip: '重做 (Ctrl+Y)' },
  en: { undo: 'Undo', redo: 'Redo', undoTip: 'Undo (Ctrl+Z)', redoTip: 'Redo (Ctrl+Y)' },
});

const kHints = {
  pendingWire: '单击另一个引脚完成连线;按 Esc 或单击右键取消',
  duplicateWire: '这两个引脚已经直接相连,不再连第二根线',
};

let hint = '';

function showHint(name) {
  hint = name || '';
  const line = $('editHint');
  line.textContent = hint ? tr(kHints[hint] || '') : '';
  line.hidden = !line.textContent;
}

async function answerRequest(q) {
  if (q.kind === 'confirmDelete') {
    editor.answer(q.id, (await askDelete()) ? 1 : 0);
  } else if (q.kind === 'wireStyle') {
    const style = await askWireStyle(q.style);
    editor.answer(q.id, style === 'delete' ? -1 : style === null ? -2 : style);
  } else if (q.kind === 'menu') {
    const c = $('schematic').getBoundingClientRect();
    editor.answer(q.id, await showMenu(q.items, c.left + q.x, c.top + q.y));
  }
}

function take(answer) {
  if (!answer) return;
  $('undo').disabled = !answer.canUndo;
  $('redo').disabled = !answer.canRedo;
  showHint(answer.hint);
  for (const q of answer.requests || []) answerRequest(q);
}

export function startEditing() {
  $('undo').addEventListener('click', () => editor.undo());
  $('redo').addEventListener('click', () => editor.redo());
  $('undo').disabled = $('redo').disabled = true;
  on('editor', take);
  on('loaded', () => {
    closeMenu();
    $('undo').disabled = $('redo').disabled = true;
    showHint('');
  });
  on('language', () => showHint(hint));
}
