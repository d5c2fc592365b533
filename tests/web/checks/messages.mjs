// The message pane of a program that prints for ever shows the run's latest lines, one after
// the other, under a mark that counts the lines left out (the library's message feed, as in
// the desktop program), and stays bounded.
import { check, readExample } from '../support.mjs';

const printing = '0 REM "VUDORUZER"\n10 REM "PRINT N"\n20 REM "N=N+1"\n30 REM "GOTO 10"\n';

check('a program that prints for ever: the latest lines, contiguous, under a mark', async (page) => {
  await page.evaluate(({ project, program }) => ovelsimu.load(project, program), {
    project: readExample('blink', '.dps'), program: printing });
  for (let i = 0; i < 6; ++i) await page.evaluate(() => ovelsimu.ticks(10000));
  const shown = await page.evaluate(() => {
    const pane = document.getElementById('messages');
    const mark = pane.querySelector('.dropped');
    const lines = [...pane.children].filter((c) => c !== mark).map((c) => c.textContent).join('').split('\n')
      .filter((l) => l !== '');
    return { mark: mark ? mark.textContent : null, lines };
  });
  // Each line is the program's PRINT of N: "> N <".
  const numbers = shown.lines.map((l) => Number(/-?\d+/.exec(l)?.[0] ?? NaN));
  if (!shown.mark || !/前面 \d+ 行未显示|\d+ earlier lines not shown/.test(shown.mark))
    throw new Error(`no mark: ${shown.mark}`);
  const left = Number(/(\d+)/.exec(shown.mark)[1]);
  if (numbers.length > 5000 || numbers.length < 100) throw new Error(`the pane shows ${numbers.length} lines`);
  for (let i = 1; i < numbers.length; ++i)
    if (numbers[i] !== numbers[i - 1] + 1) throw new Error(`a gap after ${numbers[i - 1]}: ${numbers[i]}`);
  // Nothing is lost between the mark and the lines: the mark counts every line before the
  // first one shown ("开始" and the numbers from 0).
  if (left !== numbers[0] + 1) throw new Error(`the mark counts ${left} lines before ${numbers[0]}`);
  const all = (await page.evaluate(() => ovelsimu.state().messages)).length;
  if (all < numbers[numbers.length - 1]) throw new Error('the state has fewer lines than the pane');
});
