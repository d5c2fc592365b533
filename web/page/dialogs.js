// The page's modal questions, as the desktop program's message boxes ask them: a title, a
// text, and buttons of which one is the default (focused, taken by Enter) and one is taken
// by Escape or by closing the box. Each question is a <dialog role="alertdialog"> named by
// its title, so that screen readers and tests find it as they find the desktop's.
import { tr, trFor, shown } from './desktop_texts.js';

export const kPromptTitle = '系统提示';

// Asks and resolves to the chosen button's value. `buttons`: [{value, label, isDefault,
// isCancel}]; labels and title are desktop texts (translated here).
export function ask({ title = kPromptTitle, text = '', content = null, buttons }) {
  return new Promise((resolve) => {
    const box = document.createElement('dialog');
    box.className = 'question';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-label', tr(title));
    const heading = document.createElement('h3');
    heading.textContent = tr(title);
    const body = document.createElement('p');
    body.textContent = shown(text);
    body.hidden = !text;
    const row = document.createElement('div');
    row.className = 'buttons';
    const cancel = buttons.find((b) => b.isCancel) || buttons[buttons.length - 1];
    let answered = false;
    const finish = (value) => {
      if (answered) return;
      answered = true;
      box.close();
      box.remove();
      resolve(value);
    };
    let first = null;
    for (const b of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = tr(b.label);
      button.dataset.answer = String(b.value);
      button.addEventListener('click', () => finish(b.value));
      row.append(button);
      if (b.isDefault) first = button;
    }
    box.addEventListener('cancel', (e) => { e.preventDefault(); finish(cancel.value); });
    box.append(heading, body, ...(content ? [content] : []), row);
    document.body.append(box);
    box.showModal();
    (first || row.firstChild).focus();
  });
}

// The save question of New, Open and closing: 是 saves, 否 goes on, 取消 stops.
export const askSave = (text) => ask({
  text,
  buttons: [{ value: 'yes', label: '是', isDefault: true }, { value: 'no', label: '否' },
            { value: 'cancel', label: '取消', isCancel: true }],
});

// A yes/no question (是 the default).
export const askYesNo = (text) => ask({
  text, buttons: [{ value: true, label: '是', isDefault: true }, { value: false, label: '否', isCancel: true }],
}).then(Boolean);

// The delete question of a double-click on a part: 取消 or 删除, nothing else.
export const askDelete = () => ask({
  title: trFor('delete dialog title', '删除元件'),
  buttons: [{ value: false, label: '取消', isCancel: true }, { value: true, label: '删除', isDefault: true }],
});

// The line-style dialog of a wire: the style shown checked; resolves to the style chosen
// (0 straight, 2 elbow horizontal, 3 elbow vertical), 'delete', or null for 取消.
const kStyles = [[0, '直线'], [2, '肘形水平'], [3, '肘形垂直']];
export async function askWireStyle(style) {
  const group = document.createElement('fieldset');
  const legend = document.createElement('legend');
  legend.textContent = tr('请选择');
  group.append(legend);
  for (const [value, caption] of kStyles) {
    const label = document.createElement('label');
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = 'wireStyle';
    radio.value = String(value);
    radio.checked = value === style;
    label.append(radio, ' ', tr(caption));
    group.append(label);
  }
  const answer = await ask({
    title: '连接线', content: group,
    buttons: [{ value: 'ok', label: '确定', isDefault: true }, { value: null, label: '取消', isCancel: true },
              { value: 'delete', label: '删除' }],
  });
  if (answer !== 'ok') return answer;
  const checked = group.querySelector('input:checked');
  return checked ? Number(checked.value) : null;
}
