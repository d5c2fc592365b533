// The program pane marks the lines the board will skip, the same ones as the desktop
// program's pane (tests/data/skipped_lines.json): a program typed with real keys gets its
// skipped line numbers marked, each with its reason as the number's tooltip in the page's
// language, and a line mended by typing loses its mark.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, readExample } from '../support.mjs';

const data = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'data');
const program = readFileSync(path.join(data, 'skipped_lines.txt'), 'utf8').trimEnd();
const expected = JSON.parse(readFileSync(path.join(data, 'skipped_lines.json'), 'utf8')).skipped;

const marked = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#gutter .row.skipped')].map((r) => ({
    line: Number(r.dataset.row) + 1, code: r.dataset.skip, title: r.title })));

check('the lines the board will skip are marked with why, as in the desktop program', async (page) => {
  await page.evaluate((project) => ovelsimu.load(project, ''), readExample('blink', '.dps'));
  await page.click('#programText');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.keyboard.type(program);
  const found = await marked(page);
  const want = expected.map(({ line, code }) => `${line}:${code}`).join(' ');
  if (found.map(({ line, code }) => `${line}:${code}`).join(' ') !== want)
    throw new Error(`marked ${JSON.stringify(found)}, expected ${want}`);
  if (found.some(({ title }) => !title)) throw new Error('a marked line has no reason');

  // The reasons follow the language.
  await page.selectOption('#language', 'en');
  const english = await marked(page);
  await page.selectOption('#language', 'zh');
  if (english.some((m, i) => m.title === found[i].title || !/^[\x20-\x7e]+$/.test(m.title)))
    throw new Error(`the English reasons: ${JSON.stringify(english.map((m) => m.title))}`);

  // Closing the quote of line 3 mends it.
  const row3End = program.split('\n').slice(0, 3).join('\n').length;
  await page.evaluate((at) => { const t = document.getElementById('programText'); t.setSelectionRange(at, at); }, row3End);
  await page.keyboard.type('"');
  const after = (await marked(page)).map(({ line }) => line);
  if (after.includes(3) || after.length !== expected.length - 1)
    throw new Error(`after mending line 3 the marks are on ${after.join(', ')}`);
});
