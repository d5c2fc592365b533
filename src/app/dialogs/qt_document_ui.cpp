#include "dialogs/qt_document_ui.h"

#include <QFileDialog>
#include <QMessageBox>

#include "dialogs/save_prompt.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

constexpr const char* kProjectFilter = QT_TRANSLATE_NOOP("ovelapp", "单片机仿真文件(*.dps)");
constexpr const char* kProgramFilter = QT_TRANSLATE_NOOP("ovelapp", "VUDORUZER文件文本格式(*.txt)");

// An open dialog wants an existing file; a save dialog asks before overwriting and adds
// its default extension to a name typed without one.
QString Choose(QWidget* parent, const char* filter, const char* defaultSuffix, bool save) {
  QFileDialog dialog(parent);
  dialog.setNameFilter(Tr(filter));
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromUtf8(defaultSuffix));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

SaveAnswer QtDocumentUi::AskSave(const QString& text) {
  return SavePrompt(text, parent_).Ask();
}

QString QtDocumentUi::ChooseProjectToOpen() {
  return Choose(parent_, kProjectFilter, "", false);
}
QString QtDocumentUi::ChooseProjectToSave() {
  return Choose(parent_, kProjectFilter, "dps", true);
}
QString QtDocumentUi::ChooseProgramToOpen() {
  return Choose(parent_, kProgramFilter, "", false);
}
QString QtDocumentUi::ChooseProgramToSave() {
  return Choose(parent_, kProgramFilter, "txt", true);
}

void QtDocumentUi::ReportError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, Tr(kPromptTitle), text, QMessageBox::Ok, parent_);
  box.setObjectName(QStringLiteral("ErrorReport"));
  box.exec();
}

}  // namespace ovelapp
