/*
 * Gives derived dialogs a fixed frame and recomputes their position on each show event, from where
 * the parent's window is at that moment.
 */
#include "dialogs/fixed_dialog.h"

#include <QScreen>
#include <algorithm>

namespace ovelapp {

FixedDialog::FixedDialog(QWidget* parent, int width, int height) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(width, height);
}

void FixedDialog::showEvent(QShowEvent* e) {
  if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
    QRect frame = frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    // Stay on the screen even when the owner is partly off it.
    if (const QScreen* s = owner->screen()) {
      const QRect room = s->availableGeometry();
      // The inner max keeps the upper bound from dropping below the lower, which std::clamp
      // requires; a frame wider than the screen then starts at its left edge.
      frame.moveLeft(std::clamp(frame.left(), room.left(),
                                std::max(room.left(), room.right() - frame.width())));
      frame.moveTop(std::clamp(frame.top(), room.top(),
                               std::max(room.top(), room.bottom() - frame.height())));
    }
    // Moved before the base handler runs, so QDialog does not apply its default placement.
    move(frame.topLeft());
  }
  QDialog::showEvent(e);
}

}  // namespace ovelapp
