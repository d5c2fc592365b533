// The page's two languages: the texts of the language shown (a live binding: modules read
// `texts.name` at the moment they need it), each panel's own texts added beside the common
// ones, and the elements marked data-text (their text) and data-tip (their tooltip) set anew
// when the language changes.
import { baseTexts } from './texts.js';
import { emit } from './page_state.js';

const tables = { zh: { ...baseTexts.zh }, en: { ...baseTexts.en } };
export let texts = tables.zh;
export let language = 'zh';

// Adds a panel's texts: {zh: {...}, en: {...}}; a name given twice is a mistake.
export function addTexts(more) {
  for (const lang of Object.keys(tables)) {
    for (const [name, value] of Object.entries(more[lang] || {})) {
      if (name in tables[lang]) throw new Error(`the page's text ${name} is defined twice`);
      tables[lang][name] = value;
    }
  }
}

export function setLanguage(lang) {
  language = tables[lang] ? lang : 'en';
  texts = tables[language];
  document.documentElement.lang = language;
  document.title = texts.title;
  for (const el of document.querySelectorAll('[data-text]')) {
    const t = texts[el.dataset.text];
    const input = el.querySelector('input');
    if (input) el.firstChild && el.firstChild.nodeType === 3 ? (el.firstChild.data = t) : el.prepend(t);
    else el.textContent = t;
  }
  for (const el of document.querySelectorAll('[data-tip]')) el.title = texts[el.dataset.tip];
  emit('language', language);
}

// The language of a first visit: the one chosen before, else the browser's.
export function startLanguage() {
  return localStorage.getItem('ovelsimu.language') ||
         ((navigator.language || '').toLowerCase().startsWith('zh') ? 'zh' : 'en');
}
