/*
 * Asks the user the document questions through modal Qt dialogs and turns the outcome into a path,
 * an enum or a bool. The four file questions go through Choose, which differs by file kind and by
 * opening or saving, and which gives an empty string when nothing was picked. Saving a project
 * adds a second overwrite question, because the extension may be completed after the dialog has
 * closed.
 */
#include "dialogs/qt_document_ui.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/file_folders.h"
#include "dialogs/save_prompt.h"
#include "documents/project_document.h"
#include "shell/recent_files.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

constexpr const char* kProjectFilter = QT_TRANSLATE_NOOP("ovelapp", "单片机仿真文件(*.dps)");
constexpr const char* kProgramFilter = QT_TRANSLATE_NOOP("ovelapp", "VUDORUZER文件文本格式(*.txt)");

// An open dialog wants an existing file; a save dialog asks before overwriting and adds
// its default extension to a name typed without one.
QString Choose(QWidget* parent, FileKind kind, const char* filter, const char* defaultSuffix,
               bool save, const QString& proposed = {}) {
  QFileDialog dialog(parent);
  // The start folder is looked up by file kind, so projects and programs each use their own kind
  // here and in RememberFolder below.
  dialog.setDirectory(StartFolder(ProgramSettings(), kind));
  // Comes after setDirectory, so a proposed absolute path brings its own folder instead of the
  // remembered one.
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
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
  // A cancelled dialog returns before RememberFolder, which leaves the remembered folder as it
  // was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().first();
  RememberFolder(ProgramSettings(), kind, chosen);
  return chosen;
}

}  // namespace

SaveAnswer QtDocumentUi::AskSave(const QString& text) {
  return SavePrompt(text, parent_).Ask();
}

QString QtDocumentUi::ChooseProjectToOpen() {
  return Choose(parent_, FileKind::Project, kProjectFilter, "", false);
}
QString QtDocumentUi::ChooseProjectToSave() {
  const QString chosen = Choose(parent_, FileKind::Project, kProjectFilter, "dps", true);
  // The dialog asked about the name as typed; the document saves under the name with
  // ".dps", which may be another file that is already there.
  const QString saved = WithProjectExtension(chosen);
  // Typing "lamp.v1" shows the case: Qt adds the default suffix only to a name without a dot, so
  // chosen stays "lamp.v1" while saved is "lamp.v1.dps". A cancelled dialog gives two empty
  // strings, which are equal, so no second question follows.
  if (saved != chosen && QFileInfo::exists(saved)) {
    QMessageBox box(QMessageBox::Warning, Tr(kPromptTitle),
                    Tr(QT_TRANSLATE_NOOP("ovelapp", "%1 已存在。\n要替换它吗?")).arg(saved),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::No);
    // Closing the box counts as No; the empty result makes ProjectDocument::SaveAs stop without
    // writing.
    if (box.exec() != QMessageBox::Yes) return {};
  }
  // The name goes back without the added extension, since ProjectDocument::SaveAs applies
  // WithProjectExtension itself.
  return chosen;
}
QString QtDocumentUi::ChooseProgramToOpen() {
  return Choose(parent_, FileKind::Program, kProgramFilter, "", false);
}
QString QtDocumentUi::ChooseProgramToSave(const QString& proposed) {
  return Choose(parent_, FileKind::Program, kProgramFilter, "txt", true, proposed);
}

void QtDocumentUi::ReportError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, Tr(kPromptTitle), text, QMessageBox::Ok, parent_);
  box.setObjectName(QStringLiteral("ErrorReport"));
  box.exec();
}

bool QtDocumentUi::AskRecover(const QString& text) {
  QMessageBox box(QMessageBox::Question, Tr(kPromptTitle), text, QMessageBox::NoButton, parent_);
  box.setObjectName(QStringLiteral("RecoverPrompt"));
  QPushButton* yes = box.addButton(Tr(QT_TRANSLATE_NOOP("ovelapp", "是")), QMessageBox::YesRole);
  box.addButton(Tr(QT_TRANSLATE_NOOP("ovelapp", "否")), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.exec();
  // False covers No and closing the box alike, and CrashRecovery::OfferRecovered deletes the
  // offered copy on false.
  return box.clickedButton() == yes;
}

}  // namespace ovelapp
