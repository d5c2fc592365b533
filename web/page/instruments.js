// The two instrument windows, "示波器" and "单通道示波器", opened by a click on their device:
// the recorder's traces on a black chart (one lane a channel, a green grid, lime step lines
// with gaps), its Run / Stop / Clear and the scroll bar under the chart, as the desktop's
// windows show them. The recorder is the session's; rewinding moves it too.
import { $, app, page, on, afterChange } from './page_state.js';
import { addTexts, texts } from './language.js';

addTexts({
  zh: { scopeTitle: '示波器', audioasTitle: '单通道示波器', recorderRun: '运行', recorderStop: '停止',
        recorderClear: '清除', windowClose: '关闭' },
  en: { scopeTitle: 'Oscilloscope', audioasTitle: 'Mono Scope', recorderRun: 'Run', recorderStop: 'Stop',
        recorderClear: 'Clear', windowClose: 'Close' },
});

// By the number a click on the device names its window with.
const kWindows = { 1: { id: 'scopeWindow', action: 'scope', title: 'scopeTitle' },
                   2: { id: 'audioasWindow', action: 'audioas', title: 'audioasTitle' } };
const shown = new Map();  // which → the recorder version drawn

function drawChart(canvas, r) {
  const ctx = canvas.getContext('2d');
  const w = canvas.width, h = canvas.height;
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, w, h);
  const [min, max] = r.page;
  const xOf = (x) => ((x - min) / Math.max(1, max - min)) * (w - 1);
  // The bottom axis: a grid line every 10 samples, labelled.
  ctx.strokeStyle = '#008000';
  ctx.fillStyle = '#00ff00';
  ctx.font = '10px sans-serif';
  ctx.lineWidth = 1;
  const axis = 14;
  for (let x = Math.ceil(min / 10) * 10; x <= max; x += 10) {
    const px = Math.round(xOf(x)) + 0.5;
    ctx.beginPath();
    ctx.moveTo(px, 0);
    ctx.lineTo(px, h - axis);
    ctx.stroke();
    if ((x - min) % 50 === 0) ctx.fillText(String(x), Math.min(px + 2, w - 30), h - 3);
  }
  const lanes = r.lanes.length;
  const band = (h - axis) / lanes;
  r.lanes.forEach((points, lane) => {
    const top = lane * band + 4, height = band - 8;
    const yOf = (y) => top + (1 - y) * height;
    ctx.strokeStyle = '#004000';
    for (const y of [0, 0.5, 1]) {
      ctx.beginPath();
      ctx.moveTo(0, Math.round(yOf(y)) + 0.5);
      ctx.lineTo(w, Math.round(yOf(y)) + 0.5);
      ctx.stroke();
    }
    // A step line: each corner's value holds up to the next corner's x.
    ctx.strokeStyle = '#00ff00';
    ctx.lineWidth = 1.5;
    ctx.beginPath();
    let drawing = false;
    for (let i = 0; i + 1 < points.length; ++i) {
      const [x, y] = points[i];
      const nx = points[i + 1][0];
      if (y === null) {
        drawing = false;
        continue;
      }
      if (!drawing) ctx.moveTo(xOf(x), yOf(y));
      else ctx.lineTo(xOf(x), yOf(y));
      ctx.lineTo(xOf(nx), yOf(y));
      drawing = true;
    }
    ctx.stroke();
    ctx.lineWidth = 1;
  });
}

function refresh(which) {
  const win = kWindows[which];
  const el = $(win.id);
  if (el.hidden || !page.loaded) return;
  const r = app.sim.recorder(which);
  if (!r) return;
  el.dataset.state = r.state;
  el.dataset.count = String(r.count);
  el.querySelector('.recorder-run').disabled = !r.run;
  el.querySelector('.recorder-stop').disabled = !r.stop;
  el.querySelector('.recorder-clear').disabled = !r.clear;
  const bar = el.querySelector('.recorder-scroll');
  bar.min = String(r.scroll.min);
  bar.max = String(r.scroll.max);
  bar.step = String(Math.max(1, r.scroll.step));
  bar.value = String(r.scroll.value);
  bar.disabled = !r.scroll.enabled;
  // A steady signal adds no segment (the version stays) but the line grows.
  const drawn = `${r.version}:${r.count}`;
  if (shown.get(which) === drawn) return;
  shown.set(which, drawn);
  drawChart(el.querySelector('canvas'), r);
  el.querySelector('canvas').setAttribute('aria-label',
    `${texts[win.title]}: ${r.page[0]}–${r.page[1]}, ${r.count}`);
}

function build(which) {
  const win = kWindows[which];
  const el = document.createElement('section');
  el.id = win.id;
  el.className = 'recorder-window';
  el.hidden = true;
  el.setAttribute('role', 'dialog');
  el.innerHTML = `<h2><span class="recorder-title"></span><button class="window-close"></button></h2>
    <div class="recorder-body"><div class="recorder-chart"><canvas width="560" height="380"></canvas>
    <input type="range" class="recorder-scroll"></div>
    <div class="recorder-buttons"><button class="recorder-run"></button><button class="recorder-stop"></button>
    <button class="recorder-clear"></button></div></div>`;
  document.body.append(el);
  const press = (button) => () => {
    app.sim.act(`${win.action}:${button}`);
    afterChange();
    refresh(which);
  };
  el.querySelector('.recorder-run').addEventListener('click', press('run'));
  el.querySelector('.recorder-stop').addEventListener('click', press('stop'));
  el.querySelector('.recorder-clear').addEventListener('click', press('clear'));
  el.querySelector('.window-close').addEventListener('click', () => { el.hidden = true; });
  el.querySelector('.recorder-scroll').addEventListener('input', (e) => {
    app.sim.recorderScroll(which, Number(e.target.value));
    refresh(which);
  });
  setTexts(which);
}

function setTexts(which) {
  const win = kWindows[which];
  const el = $(win.id);
  el.querySelector('.recorder-title').textContent = texts[win.title];
  el.setAttribute('aria-label', texts[win.title]);
  el.querySelector('.recorder-run').textContent = texts.recorderRun;
  el.querySelector('.recorder-stop').textContent = texts.recorderStop;
  el.querySelector('.recorder-clear').textContent = texts.recorderClear;
  el.querySelector('.window-close').textContent = '×';
  el.querySelector('.window-close').title = texts.windowClose;
}

export function openInstrument(which) {
  const win = kWindows[which];
  if (!win) return;
  $(win.id).hidden = false;
  shown.delete(which);
  refresh(which);
}

export function startInstruments() {
  for (const which of Object.keys(kWindows)) build(Number(which));
}

// A click on a device asks for its window, which opens unless a double-click follows (that
// asks to delete the part instead), as on the desktop; a device that leaves the canvas takes
// its window with it. The editor says which (its requests).
const kDoubleClickMs = 400;
let scheduled = null;
on('editor', (answer) => {
  for (const q of answer.requests || []) {
    if (q.kind === 'scheduleWindow') {
      clearTimeout(scheduled);
      scheduled = setTimeout(() => {
        scheduled = null;
        openInstrument(q.window);
      }, kDoubleClickMs);
    } else if (q.kind === 'cancelWindow') {
      clearTimeout(scheduled);
      scheduled = null;
    } else if (q.kind === 'hideWindow' && kWindows[q.window] && $(kWindows[q.window].id)) {
      $(kWindows[q.window].id).hidden = true;
    }
  }
});
on('changed', () => { for (const which of Object.keys(kWindows)) refresh(Number(which)); });
on('language', () => {
  for (const which of Object.keys(kWindows)) {
    if (!$(kWindows[which].id)) continue;
    setTexts(Number(which));
    shown.delete(Number(which));
    refresh(Number(which));
  }
});
// Another circuit may have no such device: its window goes.
on('loaded', () => {
  for (const which of Object.keys(kWindows)) if ($(kWindows[which].id)) $(kWindows[which].id).hidden = true;
});
