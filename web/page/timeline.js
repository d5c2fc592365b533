// Rewind, as on the desktop: while a run is paused with history, the timeline shows every
// moment kept (dragging it shows that moment: the schematic, the displays, the instruments,
// the monitor, the marked line and the messages) and Step Back (Ctrl+F10) goes back to the
// moment before the previous line ran. Continue or Step runs on from the moment shown.
import { $, app, page, notice, on, afterChange } from './page_state.js';
import { addTexts, texts } from './language.js';

addTexts({
  zh: {
    stepBack: '后退', stepBackTip: '后退一步: 回到上一行执行之前 (Ctrl+F10)',
    timelineTip: '拖动查看运行中的任一时刻; 继续或单步从所示时刻运行下去, 之后的记录作废',
  },
  en: {
    stepBack: 'Back', stepBackTip: 'Step Back: to the moment before the previous line ran (Ctrl+F10)',
    timelineTip: 'Drag to see any moment of the run; Continue or Step runs on from the moment shown, ' +
                 'and what followed it is dropped',
  },
});

// While a moment of the past is shown the page's clock waits, as the desktop's does; it
// goes on once Continue or Step runs on from there (or the latest moment is shown again).
let waiting = false;
function holdClock(w) {
  if (w && w.holding && page.live) {
    page.live = false;
    waiting = true;
  } else if (waiting && (!w || !w.holding)) {
    waiting = false;
    if (w) page.live = true;
  }
}

function show(w) {
  holdClock(w);
  const t = w && w.timeline;
  for (const id of ['stepBack', 'timeline', 'timelineTick']) $(id).hidden = !t;
  if (!t) return;
  const range = $('timeline');
  range.min = String(t.first);
  range.max = String(t.last);
  if (document.activeElement !== range || range.dataset.dragging !== '1') range.value = String(w.tick);
  $('timelineTick').textContent = texts.tickText(w.tick);
  $('stepBack').disabled = !t.back;
}

export function goTo(tick) {
  if (!page.loaded) return;
  const error = app.sim.goTo(tick);
  if (error) notice(error);
  afterChange();
}

export function stepBack() {
  if (!page.loaded) return false;
  const moved = app.sim.stepBack();
  if (moved) afterChange();
  return moved;
}

export function startTimeline() {
  const range = $('timeline');
  range.addEventListener('input', () => {
    range.dataset.dragging = '1';
    goTo(Number(range.value));
  });
  range.addEventListener('change', () => { range.dataset.dragging = '0'; });
  $('stepBack').addEventListener('click', stepBack);
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'F10' || !e.ctrlKey) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    stepBack();
  }, { capture: true });
  show(null);
}

on('watch', show);
