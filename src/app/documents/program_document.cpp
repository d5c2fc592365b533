/*
 * Ties the editor pane to a file by way of the editor's modified flag and currentFile_. Opening
 * asks about unsaved text, then Load reads the file; saving goes through SaveTo, directly or after
 * SaveAs has asked for a name. Load and SaveTo change the flag and the file name only after the
 * disk operation succeeded, flag first, so listeners to the new name find the text settled.
 */
#include "documents/program_document.h"

#include <QDir>
#include <QFileInfo>

#include "documents/text_file.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

constexpr const char* kPromptUntitled =
    QT_TRANSLATE_NOOP("ovelapp", "VUDORUZER程序的内容已经被更改,\r\n是否保存更改?");
constexpr const char* kPromptTitled =
    QT_TRANSLATE_NOOP("ovelapp", "VUDORUZER程序%s的内容已经被更改,\r\n是否保存更改?");

}  // namespace

QString ProgramBeside(const QString& projectFile) {
  if (projectFile.isEmpty()) return {};
  const QFileInfo info(projectFile);
  // Only the last extension is replaced: "lamp.v2.dps" gives "lamp.v2.txt" in the same folder.
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".txt"));
}

ProgramDocument::ProgramDocument(QPlainTextEdit& editor, DocumentUi& ui, QObject* parent)
    : QObject(parent), editor_(editor), ui_(&ui) {
  connect(editor_.document(), &QTextDocument::modificationChanged, this,
          &ProgramDocument::unsavedChanged);
}

bool ProgramDocument::HasUnsavedChanges() const {
  if (!editor_.document()->isModified()) return false;
  // An untitled pane with only spaces or line breaks has nothing to save, but a titled file
  // emptied by the user does count as changed.
  return !currentFile_.isEmpty() || !editor_.toPlainText().trimmed().isEmpty();
}

void ProgramDocument::SetCurrentFile(const QString& path) {
  // Saving again to the same file emits nothing here; the editor's modificationChanged signal
  // reports that the text is settled.
  if (path == currentFile_) return;
  currentFile_ = path;
  emit currentFileChanged(path);
  emit unsavedChanged();
}

bool ProgramDocument::SavePrompt() {
  if (!HasUnsavedChanges()) return true;
  const QString text = currentFile_.isEmpty()
                           ? Tr(kPromptUntitled)
                           : Tr(kPromptTitled).replace(QStringLiteral("%s"), currentFile_);
  return GoOnAfter(ui_->AskSave(text), [this] { return Save(); });
}

bool ProgramDocument::Open() {
  if (!SavePrompt()) return false;
  const QString path = ui_->ChooseProgramToOpen();
  // A cancelled dialog or a missing file ends here with the pane untouched, even though the prompt
  // was already answered.
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  return Load(path);
}

bool ProgramDocument::Load(const QString& path) {
  QString text, error;
  // Reads into a local string, so a failure leaves the pane, its flag and its file name alone.
  if (!ReadProgramFile(path, text, error)) {
    ui_->ReportError(Tr(QT_TRANSLATE_NOOP("ovelapp", "无法打开程序文件:\n%1")).arg(error));
    return false;
  }
  editor_.setPlainText(SplitLines(text).join(QLatin1Char('\n')));
  editor_.document()->setModified(false);
  SetCurrentFile(path);
  return true;
}

void ProgramDocument::Clear() {
  // Clearing resets the modified flag without saying so.
  editor_.clear();
  editor_.document()->setModified(false);
  SetCurrentFile({});
  // Needed for an untitled pane, where SetCurrentFile returns early and emits nothing.
  emit unsavedChanged();
}

void ProgramDocument::Restore(const QString& text) {
  editor_.setPlainText(text);
  // Empty recovered text is left unmodified, as there is nothing to save.
  editor_.document()->setModified(!text.isEmpty());
  SetCurrentFile({});
}

void ProgramDocument::FollowProject(const QString& projectFile) {
  const QString beside = ProgramBeside(projectFile);
  // A program beside the project that cannot be read is reported; the project stays
  // open, with an empty pane.
  if (!beside.isEmpty() && QFileInfo(beside).isFile() && Load(beside)) return;
  // Reached for an untitled project, when no program lies beside it, and after a failed Load.
  Clear();
}

bool ProgramDocument::SaveTo(const QString& path) {
  QString error;
  if (!WriteProgramFile(path, SplitLines(editor_.toPlainText()), error)) {
    ui_->ReportError(Tr(QT_TRANSLATE_NOOP("ovelapp", "无法保存程序文件:\n%1")).arg(error));
    return false;
  }
  editor_.document()->setModified(false);
  SetCurrentFile(path);
  return true;
}

bool ProgramDocument::Save() {
  if (!currentFile_.isEmpty()) return SaveTo(currentFile_);
  return SaveAs();
}

bool ProgramDocument::SaveAs() {
  // With "lamp.dps" open, an untitled program is offered as "lamp.txt" beside it; without a
  // project file the proposal is empty.
  const QString proposed = currentFile_.isEmpty() ? ProgramBeside(projectFile_) : currentFile_;
  const QString path = ui_->ChooseProgramToSave(proposed);
  if (path.isEmpty()) return false;
  return SaveTo(path);
}

}  // namespace ovelapp
