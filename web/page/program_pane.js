// The program pane: the text Run starts, with its line numbers beside it.
import { $ } from './page_state.js';

export const programText = () => $('programText').value;

export function setProgramText(t) {
  $('programText').value = t;
  updateGutter();
}

function updateGutter() {
  const lines = $('programText').value.split('\n').length;
  let numbers = '';
  for (let i = 1; i <= lines; ++i) numbers += i + '\n';
  $('gutter').textContent = numbers;
  $('gutter').scrollTop = $('programText').scrollTop;
}

export function startProgramPane() {
  $('programText').addEventListener('input', updateGutter);
  $('programText').addEventListener('scroll', () => { $('gutter').scrollTop = $('programText').scrollTop; });
  updateGutter();
}
