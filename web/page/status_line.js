// The status line, as the desktop program's: a hint, the run state, the tick, the ticks per
// second achieved (counted over half a second) and the zoom.
import { $, app, page, view, on } from './page_state.js';
import { addTexts, texts } from './language.js';

addTexts({
  zh: {
    stateIdle: '就绪', stateRunning: '运行中', statePaused: '已暂停', stateStopping: '正在停止',
    tickRate: (n) => `${n} 拍/秒`, tickText: (n) => `第 ${n} 拍`,
    startHint: '从左边的元件栏把元件拖到画布上,单击两个引脚连线。\n在画布空白处单击右键可以打开示例。',
  },
  en: {
    stateIdle: 'Ready', stateRunning: 'Running', statePaused: 'Paused', stateStopping: 'Stopping',
    tickRate: (n) => `${n} ticks/s`, tickText: (n) => `tick ${n}`,
    startHint: 'Drag a part from the palette on the left onto the canvas; click two pins to wire them.\n' +
               'Right-click on empty canvas for the examples.',
  },
});

const kRefreshMs = 500;
const kStateTexts = { idle: 'stateIdle', running: 'stateRunning', paused: 'statePaused', stopping: 'stateStopping' };
let hint = '';
let counted = { at: 0, ticks: 0 };
let perSecond = 0;

// What the hint section says (another module may set it).
export function setHint(text) {
  hint = text || '';
  refresh();
}

function refresh(w = page.loaded && app.sim ? app.sim.watch() : null) {
  $('statusHint').textContent = hint;
  $('statusState').textContent = texts[kStateTexts[w ? w.state : 'idle']];
  // While the timeline is shown its label tells the tick.
  $('statusTick').hidden = Boolean(w && w.timeline);
  $('statusTick').textContent = texts.tickText(w ? w.tick : 0);
  $('statusRate').textContent = texts.tickRate(perSecond);
  $('statusZoom').textContent = `${Math.round(view.zoom * 100)} %`;
}

function measure() {
  const now = performance.now();
  const ticks = page.loaded && app.sim ? app.sim.tickCount() : 0;
  const elapsed = now - counted.at;
  // A count that went back (another circuit, a rewind) starts again.
  perSecond = counted.at && elapsed > 0 && ticks >= counted.ticks
    ? Math.round((ticks - counted.ticks) * 1000 / elapsed) : 0;
  counted = { at: now, ticks };
  refresh();
}

export function startStatusLine() {
  setInterval(measure, kRefreshMs);
  refresh(null);
}

on('watch', (w) => refresh(w));
on('language', () => refresh());
on('frame', () => {
  const zoom = `${Math.round(view.zoom * 100)} %`;
  if ($('statusZoom').textContent !== zoom) $('statusZoom').textContent = zoom;
});
