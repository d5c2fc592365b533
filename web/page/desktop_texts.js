// The desktop program's own texts in the page's language: the library and the desktop
// program are written with their Chinese texts, and the desktop's English translation
// (ovelsimu_en.ts, copied beside the page) gives the English ones, so that captions,
// descriptions and questions read the same in both programs.
import { language } from './language.js';

let english = new Map();
const kApart = '\u0004';

// The text of a .ts element: a <byte value="xd"/> inside stands for that character.
function textOf(el) {
  let t = '';
  for (const n of el.childNodes) {
    if (n.nodeType === Node.TEXT_NODE) t += n.data;
    else if (n.nodeName === 'byte') t += String.fromCharCode(parseInt(n.getAttribute('value').slice(1), 16));
  }
  return t;
}

export async function loadDesktopTexts() {
  try {
    const response = await fetch('ovelsimu_en.ts');
    if (!response.ok) return;
    const doc = new DOMParser().parseFromString(await response.text(), 'application/xml');
    const table = new Map();
    for (const m of doc.querySelectorAll('context > message')) {
      const source = m.querySelector('source'), translation = m.querySelector('translation');
      if (!source || !translation || translation.getAttribute('type') === 'unfinished') continue;
      // A text worded apart for one place carries a comment that names the place.
      const comment = m.querySelector('comment');
      table.set((comment ? comment.textContent + kApart : '') + textOf(source), textOf(translation));
    }
    english = table;
  } catch (err) { /* without the translation the page shows the Chinese texts */ }
}

// A desktop text as the page's language shows it; `args` fill %s, %1, %2 … in order.
export function tr(text, ...args) {
  let t = language === 'en' ? english.get(text) || text : text;
  let k = 0;
  t = t.replace(/%s|%(\d)/g, (m, n) => String(args[n ? Number(n) - 1 : k++] ?? m));
  return t;
}

// A text the desktop words apart for one place (the translation's comment names it).
export const trFor = (place, text) => (language === 'en' ? english.get(place + kApart + text) || tr(text) : text);

// A desktop text shown in the page: its CR LF line breaks as plain line breaks.
export const shown = (text) => text.replace(/\r\n/g, '\n');
