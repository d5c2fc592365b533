// The schematic's context menu: the items the editor offers for the wire, the part or the
// empty canvas under the pointer, with the desktop program's captions, at the pointer. A
// menu item is a button with role menuitem named by its caption; Escape, a press outside or
// a scroll closes the menu without a choice.
import { tr } from './desktop_texts.js';

// The desktop's captions of the editor's actions, by the actions' names.
const kCaptions = {
  ActionWireStyle: '连接线形状...', ActionAddBend: '在此处添加拐点', ActionDeleteWire: '删除连接线',
  ActionDeleteComponent: '删除元件', ActionShowComponent: '显示到视图中', ActionFit: '适合窗口',
  ActionZoom100: '缩放 100%', ActionSelectAll: '全选',
};

let open = null;

export function closeMenu() {
  if (open) open(-1);
}

// Shows the menu at a point of the page (CSS pixels); resolves to the chosen item's place in
// `items`, or -1.
export function showMenu(items, clientX, clientY) {
  closeMenu();
  return new Promise((resolve) => {
    const menu = document.createElement('div');
    menu.className = 'contextMenu';
    menu.setAttribute('role', 'menu');
    const done = (index) => {
      open = null;
      menu.remove();
      document.removeEventListener('pointerdown', outside, true);
      resolve(index);
    };
    const outside = (e) => { if (!menu.contains(e.target)) done(-1); };
    items.forEach((name, index) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.setAttribute('role', 'menuitem');
      b.dataset.action = name;
      b.textContent = tr(kCaptions[name] || name);
      b.addEventListener('click', () => done(index));
      menu.append(b);
    });
    menu.addEventListener('keydown', (e) => {
      const buttons = [...menu.querySelectorAll('button')];
      const at = buttons.indexOf(document.activeElement);
      if (e.key === 'Escape') done(-1);
      else if (e.key === 'ArrowDown') buttons[(at + 1) % buttons.length].focus();
      else if (e.key === 'ArrowUp') buttons[(at - 1 + buttons.length) % buttons.length].focus();
      else return;
      e.preventDefault();
    });
    document.body.append(menu);
    // Kept inside the window.
    const w = menu.offsetWidth, h = menu.offsetHeight;
    menu.style.left = `${Math.max(0, Math.min(clientX, innerWidth - w))}px`;
    menu.style.top = `${Math.max(0, Math.min(clientY, innerHeight - h))}px`;
    open = done;
    document.addEventListener('pointerdown', outside, true);
    menu.querySelector('button')?.focus({ preventScroll: true });
  });
}
