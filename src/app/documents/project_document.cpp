#include "documents/project_document.h"

#include <QFile>
#include <QFileInfo>

#include "shell/texts.h"

namespace ovelapp {
namespace {

constexpr const char* kPromptUntitled =
    QT_TRANSLATE_NOOP("ovelapp", "单片机仿真文件的内容已经被更改,\r\n是否保存更改?");
constexpr const char* kPromptTitled =
    QT_TRANSLATE_NOOP("ovelapp", "单片机仿真文件%s的内容已经被更改,\r\n是否保存更改?");

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

QString WindowCaption(const QString& path) {
  const QString title = Tr(kAppTitle);
  if (path.isEmpty()) return title;
  return QStringLiteral("%1 - %2").arg(title, QFileInfo(path).fileName());
}

bool HasProjectExtension(const QString& path) {
  return path.endsWith(QStringLiteral(".dps"), Qt::CaseInsensitive);
}

QString WithProjectExtension(const QString& path) {
  if (path.isEmpty() || HasProjectExtension(path)) return path;
  return path + QStringLiteral(".dps");
}

ProjectDocument::ProjectDocument(ovel::Simulator& sim, DocumentUi& ui, QObject* parent)
    : QObject(parent), sim_(sim), ui_(&ui), history_(sim) {
  saved_.Saved(WriteText());
  // Every edit, undo and redo goes through the history; files and resets through Settle.
  history_.Listen([this] { emit unsavedChanged(); });
}

std::string ProjectDocument::WriteText() const {
  return ovel::WriteProjectXml(sim_.circuit(), prolog_);
}

bool ProjectDocument::ProjectModified() const {
  return saved_.Differs(WriteText());
}

bool ProjectDocument::HasUnsavedChanges() const {
  if (sim_.circuit().size() == 0) return false;
  return (currentFile_.isEmpty() && copyOf_.isEmpty()) || ProjectModified();
}

void ProjectDocument::SetCurrentFile(const QString& path) {
  currentFile_ = path;
  emit currentFileChanged(path);
}

// What every successful New, Open, Save and close leaves behind.
void ProjectDocument::Settle(const QString& path) {
  modified_ = false;
  copyOf_.clear();
  // The snapshot first: whoever hears of the new file name sees the document settled.
  saved_.Saved(WriteText());
  history_.SetClean();
  SetCurrentFile(path);
  emit unsavedChanged();
}

bool ProjectDocument::SavePrompt() {
  // The circuit is asked about first, then the program: a Cancel at either stops
  // everything, and nothing is cleared before both were answered.
  return CircuitSavePrompt() && (!program_ || program_->SavePrompt());
}

bool ProjectDocument::CircuitSavePrompt() {
  modified_ = ProjectModified();
  if (sim_.circuit().size() == 0) return true;
  QString text;
  if (currentFile_.isEmpty()) {
    // An untitled circuit with components counts as unsaved, unless it is an unchanged
    // copy of a file (an example): the file still holds it.
    if (!copyOf_.isEmpty() && !modified_) return true;
    text = Tr(kPromptUntitled);
  } else if (modified_) {
    text = Tr(kPromptTitled).replace(QStringLiteral("%s"), currentFile_);
  } else {
    return true;
  }
  return GoOnAfter(ui_->AskSave(text), [this] { return Save(); });
}

void ProjectDocument::Reset() {
  // The history goes first: its commands refer to the circuit being cleared.
  history_.Clear();
  sim_.circuit().RemoveAllComponents();
  emit circuitReset();
}

bool ProjectDocument::New() {
  if (!SavePrompt()) return false;
  Reset();
  prolog_ = {};
  Settle({});
  ClearPanes();
  return true;
}

void ProjectDocument::ClearPanes() {
  if (program_) program_->Clear();
  emit panesCleared();
}

bool ProjectDocument::Open() {
  if (!SavePrompt()) return false;
  const QString path = ui_->ChooseProjectToOpen();
  if (path.isEmpty() || !HasProjectExtension(path) || !QFileInfo::exists(path)) return false;
  return OpenFile(path);
}

bool ProjectDocument::OpenFile(const QString& path) {
  return Load(path, false);
}

bool ProjectDocument::OpenCopy(const QString& path) {
  return SavePrompt() && Load(path, true);
}

bool ProjectDocument::Load(const QString& path, bool asCopy) {
  // The file is parsed completely before anything replaces the current circuit, so a
  // broken file costs nothing.
  ovel::LoadedProject loaded;
  ovel::ProjectError error;
  if (!ovel::ReadProjectFile(LocalPath(path), loaded, error)) {
    ui_->ReportError(Tr(QT_TRANSLATE_NOOP("ovelapp", "无法打开单片机仿真文件:\n%1"))
                         .arg(QString::fromLocal8Bit(error.message.c_str())));
    return false;
  }
  Replace(std::move(loaded));
  Settle(asCopy ? QString() : path);
  emit panesCleared();
  if (program_) program_->FollowProject(path);
  if (asCopy) {
    // Untitled, so that a save asks where to put it instead of writing over the
    // original; settled, so that leaving it unchanged asks nothing.
    copyOf_ = path;
    if (program_) program_->LetGoOfFile();
    emit unsavedChanged();
  }
  return true;
}

bool ProjectDocument::OpenRecovered(const QString& file, const std::string& text) {
  ovel::LoadedProject loaded;
  ovel::ProjectError error;
  if (!ovel::ParseProject(text, "recovered copy", loaded, error)) {
    ui_->ReportError(Tr(QT_TRANSLATE_NOOP("ovelapp", "无法恢复单片机仿真文件:\n%1"))
                         .arg(QString::fromLocal8Bit(error.message.c_str())));
    return false;
  }
  Replace(std::move(loaded));
  Settle(file);
  // Nothing on disk holds this circuit yet: it counts as changed until it is saved.
  saved_.Saved({});
  modified_ = true;
  history_.ResetClean();
  emit unsavedChanged();
  return true;
}

void ProjectDocument::Replace(ovel::LoadedProject loaded) {
  history_.Clear();
  sim_.ReplaceCircuit(std::move(loaded.circuit));
  prolog_ = std::move(loaded.prolog);
  emit circuitReset();
}

bool ProjectDocument::SaveTo(const QString& path) {
  std::string error;
  if (!ovel::WriteFileAtomically(LocalPath(path), WriteText(), error)) {
    // Nothing after the write happens: flag, file name and snapshot stay as they were.
    ui_->ReportError(Tr(QT_TRANSLATE_NOOP("ovelapp", "无法保存单片机仿真文件:\n%1"))
                         .arg(QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  Settle(path);
  return true;
}

bool ProjectDocument::Save() {
  if (!currentFile_.isEmpty()) return SaveTo(currentFile_);
  return SaveAs();
}

bool ProjectDocument::SaveAs() {
  // A name typed without ".dps" gets it, so the file written is the one the caption
  // then names and Open offers.
  const QString path = WithProjectExtension(ui_->ChooseProjectToSave());
  if (path.isEmpty()) return false;
  return SaveTo(path);
}

bool ProjectDocument::CloseQuery() {
  if (!SavePrompt()) return false;
  Reset();
  Settle({});
  ClearPanes();
  return true;
}

}  // namespace ovelapp
