// The message pane: what the program prints, in blocks.
import { $, app, on } from './page_state.js';

const kMaxMessageChars = 200000;

// Each batch of new lines is a block of its own in the pane, so that the browser lays out
// only the new block (one long text would be laid out afresh, all of it, on every frame of a
// run that prints), and the oldest blocks go once the pane holds kMaxMessageChars. The pane
// scrolls to its end at the next frame, not on each batch.
let paneChars = 0;
let scrollPending = false;

export function clearMessages() {
  $('messages').textContent = '';
  paneChars = 0;
}

function takeMessages() {
  const pane = $('messages');
  let added = '';
  for (const e of app.sim.takeMessages()) {
    if (e.cleared) {
      clearMessages();
      added = '';
    } else added += e.line + '\n';
  }
  if (!added) return;
  // The pane keeps the latest lines of a run that prints for ever.
  if (added.length > kMaxMessageChars / 2) {
    added = added.slice(-kMaxMessageChars / 2);
    added = added.slice(added.indexOf('\n') + 1);
  }
  const block = document.createElement('div');
  block.textContent = added;
  pane.append(block);
  paneChars += added.length;
  while (paneChars > kMaxMessageChars && pane.firstChild !== block) {
    paneChars -= pane.firstChild.textContent.length;
    pane.firstChild.remove();
  }
  scrollPending = true;
}

on('changed', () => app.sim && takeMessages());
on('loaded', clearMessages);
on('frame', (showing) => {
  if (scrollPending && showing) {
    scrollPending = false;
    $('messages').scrollTop = $('messages').scrollHeight;
  }
});
