// Pictures of the schematic, as the desktop program's "保存电路图片..." (Ctrl+E) saves them:
// the whole circuit with its live state at 100 %, cropped to the circuit, as a PNG drawn by
// the shared painters (what `ovelsimu-cli render --png` draws) or as their SVG document.
import { $, app, page, notice } from './page_state.js';
import { addTexts, texts } from './language.js';
import { OvelCanvas } from './canvas_replay.js';

addTexts({
  zh: { savePicture: '保存电路图片...', savePictureTip: '把电路图保存为 PNG 或 SVG 图片 (Ctrl+E)',
        pngPicture: 'PNG图片(*.png)', svgPicture: 'SVG矢量图(*.svg)' },
  en: { savePicture: 'Save Picture of the Schematic...',
        savePictureTip: 'Save the schematic as a PNG or SVG picture (Ctrl+E)',
        pngPicture: 'PNG image (*.png)', svgPicture: 'SVG vector image (*.svg)' },
});

const baseName = () => page.projectName.replace(/\.[^.]*$/, '') || 'schematic';

function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// The picture as a PNG blob.
export function schematicPng() {
  const area = app.sim.pictureArea();
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, area.width);
  canvas.height = Math.max(1, area.height);
  const { nums, strings } = app.sim.paint(canvas.width, canvas.height, 1, area.x, area.y);
  OvelCanvas.replay(canvas.getContext('2d'), nums, strings, app.pictures.images);
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

export async function savePicture(kind) {
  if (!page.loaded) return notice(texts.noProject);
  $('pictureMenu').hidden = true;
  if (kind === 'svg') download(baseName() + '.svg', new Blob([app.sim.schematicSvg()], { type: 'image/svg+xml' }));
  else download(baseName() + '.png', await schematicPng());
}

function openMenu() {
  if (!page.loaded) return notice(texts.noProject);
  const menu = $('pictureMenu');
  menu.hidden = !menu.hidden;
  if (!menu.hidden) $('savePng').focus();
}

export function startPictures() {
  $('savePicture').addEventListener('click', openMenu);
  $('savePng').addEventListener('click', () => savePicture('png'));
  $('saveSvg').addEventListener('click', () => savePicture('svg'));
  $('pictureMenu').addEventListener('keydown', (e) => {
    if (e.key === 'Escape') $('pictureMenu').hidden = true;
  });
  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey && !e.shiftKey && !e.altKey && e.key.toLowerCase() === 'e') {
      e.preventDefault();
      openMenu();
    }
  });
}
