// The program text of the editor pane as a document of its own: the file it was opened
// from or saved to, whether it has changes no file holds, and the question asked before
// anything clears or replaces it. It follows the project only by the examples' convention
// (NAME.txt beside NAME.dps); the project's file name, modified test and caption never
// depend on it.
#pragma once

#include <QObject>
#include <QPlainTextEdit>

#include "documents/document_ui.h"

namespace ovelapp {

// The program file that goes with a project file: NAME.txt beside NAME.dps (empty for an
// untitled project).
QString ProgramBeside(const QString& projectFile);

class ProgramDocument : public QObject {
  Q_OBJECT
 public:
  ProgramDocument(QPlainTextEdit& editor, DocumentUi& ui, QObject* parent = nullptr);
  void SetUi(DocumentUi& ui) { ui_ = &ui; }

  // The file the text was last opened from or saved to; empty when none.
  const QString& currentFile() const { return currentFile_; }
  // Changed since it was opened, saved or cleared. An empty pane that was never a file
  // holds nothing to lose.
  bool HasUnsavedChanges() const;

  // Asked before the text is cleared or replaced: Yes saves it (through the dialog when it
  // has no file yet), No lets it go, Cancel stops. True when the operation may go on: only
  // a written file lets it go on after Yes.
  bool SavePrompt();

  // The program buttons: Open asks about unsaved text first; Save writes to the current
  // file, or asks for a name when there is none; Save As always asks.
  bool Open();
  bool Save();
  bool SaveAs();
  // Loads a file into the pane without a question (the command line, or after one was
  // asked); a file that cannot be read is reported and the pane keeps its text.
  bool Load(const QString& path);
  // An empty pane with no file.
  void Clear();
  // The text as a recovered copy left it: no file holds it yet.
  void Restore(const QString& text);

  // The project now open (empty: untitled); the first save of an untitled program
  // proposes the file beside it.
  void SetProjectFile(const QString& path) { projectFile_ = path; }
  // A project was opened from `projectFile`: its program beside it comes into the pane,
  // or the pane is cleared when there is none.
  void FollowProject(const QString& projectFile);
  // The text stays, unchanged and untitled: the project it came with was opened as a copy.
  void LetGoOfFile() { SetCurrentFile({}); }

 signals:
  void currentFileChanged(const QString& path);
  // Whether the pane holds unsaved changes (HasUnsavedChanges()) may have changed.
  void unsavedChanged();

 private:
  bool SaveTo(const QString& path);
  void SetCurrentFile(const QString& path);

  QPlainTextEdit& editor_;
  DocumentUi* ui_;
  QString currentFile_;
  QString projectFile_;
};

}  // namespace ovelapp
