/*
 * Builds a three-button message box and maps the button that ended it to a SaveAnswer. The
 * constructor keeps the button pointers because Ask compares them with the clicked one.
 */
#include "dialogs/save_prompt.h"

#include <QPushButton>

#include "shell/texts.h"

namespace ovelapp {

SavePrompt::SavePrompt(const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::Warning, Tr(kPromptTitle), QString(), QMessageBox::NoButton,
                  parent) {
  setObjectName(QStringLiteral("SavePrompt"));
  QString shown = text;
  // The document prompts contain "\r\n"; the box gets plain "\n" line breaks.
  setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // Added in tab order: Yes, No, Cancel.
  yes_ = addButton(Tr(QT_TRANSLATE_NOOP("ovelapp", "是")), QMessageBox::YesRole);
  no_ = addButton(Tr(QT_TRANSLATE_NOOP("ovelapp", "否")), QMessageBox::NoRole);
  cancel_ = addButton(Tr(QT_TRANSLATE_NOOP("ovelapp", "取消")), QMessageBox::RejectRole);
  setDefaultButton(static_cast<QPushButton*>(yes_));
  setEscapeButton(cancel_);
}

SaveAnswer SavePrompt::Ask() {
  exec();
  if (clickedButton() == yes_) return SaveAnswer::Yes;
  if (clickedButton() == no_) return SaveAnswer::No;
  // Whatever is neither Yes nor No stops the operation, so the work stays.
  return SaveAnswer::Cancel;
}

}  // namespace ovelapp
