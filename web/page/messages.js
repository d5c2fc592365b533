// The message pane: what the program prints. The library's message feed says what to show
// (the same policy as the desktop program's pane): the run's latest lines only, under a
// mark that counts the lines left out, and each frame's new lines as one batch.
import { $, app, on } from './page_state.js';
import { addTexts, texts } from './language.js';

addTexts({
  zh: { droppedLines: (n) => `……（前面 ${n} 行未显示）` },
  en: { droppedLines: (n) => `… (${n} earlier lines not shown)` },
});

let scrollPending = false;
let dropped = 0;  // the lines the mark counts, 0 without a mark

export function clearMessages() {
  $('messages').textContent = '';
  dropped = 0;
}

function showMark() {
  const mark = document.createElement('div');
  mark.className = 'dropped';
  mark.textContent = texts.droppedLines(dropped);
  $('messages').append(mark);
}

// Each batch is a block of its own, so that the browser lays out only the new block.
function takeMessages() {
  const update = app.sim.takeMessages();
  if (update.rebuild) {
    clearMessages();
    dropped = update.dropped;
    if (dropped > 0) showMark();
  }
  if (update.lines.length) {
    const block = document.createElement('div');
    block.textContent = update.lines.join('\n') + '\n';
    $('messages').append(block);
  }
  if (update.rebuild || update.lines.length) scrollPending = true;
}

on('changed', () => app.sim && takeMessages());
on('loaded', clearMessages);
on('language', () => {
  const mark = $('messages').querySelector('.dropped');
  if (mark) mark.textContent = texts.droppedLines(dropped);
});
on('frame', (showing) => {
  if (scrollPending && showing) {
    scrollPending = false;
    $('messages').scrollTop = $('messages').scrollHeight;
  }
});
