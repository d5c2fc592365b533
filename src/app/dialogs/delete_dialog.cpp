/*
 * Offers a two-way choice and reports it only as a dialog result, since each button passes its own
 * code to done(). Closing by the title bar or Escape gives QDialog's 0 instead, which matches
 * neither code.
 */
#include "dialogs/delete_dialog.h"

#include <QPushButton>

#include "dialogs/dialog_font.h"
#include "shell/texts.h"

namespace ovelapp {

DeleteDialog::DeleteDialog(QWidget* parent) : FixedDialog(parent, 194, 40) {
  setObjectName(QStringLiteral("TFormShanChu"));
  // A narrow box: its title is worded on its own, short enough for any language.
  setWindowTitle(QCoreApplication::translate("ovelapp", "删除元件", "delete dialog title"));
  setFont(DialogFont());
  auto* cancel = new QPushButton(Tr(QT_TRANSLATE_NOOP("ovelapp", "取消")), this);
  cancel->setObjectName(QStringLiteral("Button2"));
  cancel->setGeometry(8, 7, 75, 25);
  auto* remove = new QPushButton(Tr(QT_TRANSLATE_NOOP("ovelapp", "删除")), this);
  remove->setObjectName(QStringLiteral("Button3"));
  remove->setGeometry(104, 7, 75, 25);
  // With `this` as context, the connection ends when the dialog is destroyed.
  connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
  connect(remove, &QPushButton::clicked, this, [this] { done(kDelete); });
}

}  // namespace ovelapp
