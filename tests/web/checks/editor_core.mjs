// The page's side of the same-result table (tests/core/edit/same_result/table.json), which
// the library and the desktop canvas run too: the table's events as real pointer and key
// events on the page's schematic give the project text of each case's file byte for byte
// and the states the case lists.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, examples } from '../support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const tableDir = path.join(here, '..', '..', 'core', 'edit', 'same_result');
const table = JSON.parse(readFileSync(path.join(tableDir, 'table.json'), 'utf8'));

check('the editor: the same-result table gives the library\'s texts and states', async (page) => {
  for (const c of table.cases) {
    const project = readFileSync(path.join(examples, c.project + '.dps'), 'latin1');
    const area = await page.evaluate((text) => {
      ovelsimu.load(text);
      ovelsimu.home();
      return ovelsimu.pictureArea();
    }, project);
    // At 100 % with the picture area's corner at the view's top-left corner.
    const box = await page.locator('#schematic').boundingBox();
    const at = (x, y) => [box.x + x - area.x, box.y + y - area.y];
    for (const [kind, x, y, mod] of c.events) {
      if (kind === 'key') {
        await page.keyboard.press(x);
        continue;
      }
      if (mod === 'ctrl' && kind === 'press') await page.keyboard.down('Control');
      await page.mouse.move(...at(x, y));
      if (kind === 'press') await page.mouse.down();
      if (kind === 'release') await page.mouse.up();
      if (mod === 'ctrl' && kind === 'release') await page.keyboard.up('Control');
    }
    const text = await page.evaluate(() => ovelsimu.editor.projectText());
    const want = readFileSync(path.join(tableDir, c.name + '.dps'), 'latin1');
    if (text !== want) throw new Error(`${c.name}: the project text differs from ${c.name}.dps`);
    const comps = (await page.evaluate(() => ovelsimu.state())).components;
    for (const [label, state] of Object.entries(c.states)) {
      const part = comps.find((p) => p.label === label);
      if (!part) throw new Error(`${c.name}: no part ${label}`);
      for (const [key, value] of Object.entries(state))
        if (part.state[key] !== value)
          throw new Error(`${c.name}: ${label}.${key} is ${part.state[key]}, not ${value}`);
    }
  }
});
