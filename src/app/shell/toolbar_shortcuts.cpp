/*
 * Gives the toolbar buttons their tooltips and keys from one table, in a single pass that runs
 * once the buttons exist. Each row names a button by its member in ToolbarButtons, so the table
 * itself holds no widgets.
 */
#include "shell/toolbar_shortcuts.h"

#include <QKeySequence>
#include <QShortcut>

#include "shell/texts.h"

namespace ovelapp {
namespace {

struct ButtonKey {
  QPushButton* ToolbarButtons::*button;
  QKeyCombination key;  // none: the button has no key of its own
  const char* tip;
};

using B = ToolbarButtons;
const ButtonKey kKeys[] = {
    {&B::run, Qt::Key_F5, QT_TRANSLATE_NOOP("ovelapp", "运行程序")},
    {&B::pause, Qt::Key_F6, QT_TRANSLATE_NOOP("ovelapp", "暂停程序")},
    {&B::resume, Qt::Key_F5, QT_TRANSLATE_NOOP("ovelapp", "继续运行暂停的程序")},
    {&B::stop, Qt::SHIFT | Qt::Key_F5, QT_TRANSLATE_NOOP("ovelapp", "停止程序")},
    {&B::newProject, Qt::CTRL | Qt::Key_N, QT_TRANSLATE_NOOP("ovelapp", "新建电路")},
    {&B::open, Qt::CTRL | Qt::Key_O, QT_TRANSLATE_NOOP("ovelapp", "打开电路文件")},
    {&B::save, Qt::CTRL | Qt::Key_S, QT_TRANSLATE_NOOP("ovelapp", "保存电路文件")},
    {&B::saveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S,
     QT_TRANSLATE_NOOP("ovelapp", "以新文件名保存电路")},
    {&B::exit, {}, QT_TRANSLATE_NOOP("ovelapp", "退出仿真")},
    {&B::openProgram, {}, QT_TRANSLATE_NOOP("ovelapp", "打开程序文件")},
    {&B::saveProgram, {}, QT_TRANSLATE_NOOP("ovelapp", "保存程序文件")},
};

}  // namespace

// Every button in the table must already be created, as each pointer is used without a check.
void InstallToolbarShortcuts(QWidget& window, const ToolbarButtons& buttons) {
  for (const ButtonKey& k : kKeys) {
    QPushButton* button = buttons.*k.button;
    // A row with {} holds a default key combination, whose key is Qt::Key_unknown.
    const bool hasKey = k.key.key() != Qt::Key_unknown;
    const QKeySequence key = hasKey ? QKeySequence(k.key) : QKeySequence();
    button->setToolTip(
        !hasKey ? Tr(k.tip)
                : QStringLiteral("%1 (%2)").arg(Tr(k.tip), key.toString(QKeySequence::NativeText)));
    // Run and Continue share F5: one shortcut presses whichever of them is enabled.
    if (!hasKey || k.button == &B::resume) continue;
    // A second F5 shortcut in the same window would make the key ambiguous, and Qt would then emit
    // activated() for neither. Continue still names F5 in its tooltip, which was set above.
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    if (k.button == &B::run) {
      // The struct of pointers is copied, since the reference may be gone when the key is pressed.
      // When both buttons are disabled the click goes to Continue and does nothing.
      QObject::connect(shortcut, &QShortcut::activated, button, [buttons] {
        (buttons.run->isEnabled() ? buttons.run : buttons.resume)->click();
      });
    } else {
      QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
  }
}

}  // namespace ovelapp
