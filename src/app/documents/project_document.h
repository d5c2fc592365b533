// The project document: New, Open, Save, Save As, the close query, the modified test,
// the save prompt and the history of edits. The circuit as last saved or opened is
// kept as its written text; the document counts as modified when a fresh write differs
// from it. The history marks the same moment as clean, so undoing back to it brings
// back the saved text; New and Open start a fresh history.
#pragma once

#include <QObject>
#include <QString>

#include "documents/document_ui.h"
#include "documents/program_document.h"
#include "edit/history.h"
#include "edit/saved_text.h"
#include "project/project_file.h"
#include "sim/simulator.h"

namespace ovelapp {

// "%s - %s" with the program title and the file name without its folder, or the title
// alone for an untitled document.
QString WindowCaption(const QString& path);

// True when the name ends in ".dps", in any case.
bool HasProjectExtension(const QString& path);
// The name with ".dps" appended unless it already ends so (an empty name stays empty).
QString WithProjectExtension(const QString& path);

class ProjectDocument : public QObject {
  Q_OBJECT
 public:
  ProjectDocument(ovel::Simulator& sim, DocumentUi& ui, QObject* parent = nullptr);

  void SetUi(DocumentUi& ui) { ui_ = &ui; }
  // The program pane travels with the project: asked about after the circuit before
  // anything is cleared or replaced, cleared with it, and opened from NAME.txt beside
  // NAME.dps.
  void Accompany(ProgramDocument& program) { program_ = &program; }

  // The edits of the circuit since New or Open, to undo and redo.
  ovel::edit::History& history() { return history_; }

  const QString& currentFile() const { return currentFile_; }
  // The flag as the last prompt or file operation left it.
  bool modifiedFlag() const { return modified_; }
  // Compares a fresh write of the circuit with the saved snapshot.
  bool ProjectModified() const;
  // What the save prompt would ask about: a non-empty untitled circuit, or a titled one
  // that differs from its file.
  bool HasUnsavedChanges() const;
  // The circuit as it would be saved now (the recovery copy).
  std::string WriteText() const;

  // The handlers; each returns false when it was cancelled or failed.
  bool New();
  bool Open();
  bool Save();
  bool SaveAs();
  // Asked whenever the window is to close: false vetoes closing.
  bool CloseQuery();

  // Opens a file without prompt or dialog (the command line). A file that cannot be read
  // or parsed is reported and leaves the circuit and the document as they were.
  bool OpenFile(const QString& path);
  // Opens a file as an untitled copy (the examples): its program comes along, nothing
  // is asked while it stays unchanged, and the first save asks for a name. Asks about
  // unsaved work first.
  bool OpenCopy(const QString& path);
  // The file an unchanged untitled copy came from; empty otherwise.
  const QString& copyOf() const { return copyOf_; }
  // Opens a recovered copy as a modified document that belongs to `file` (empty: untitled).
  bool OpenRecovered(const QString& file, const std::string& text);

 signals:
  void currentFileChanged(const QString& path);
  // The message pane is cleared by New, Open and closing (the program pane follows the
  // document it accompanies).
  void panesCleared();
  // Whether the circuit has unsaved changes (HasUnsavedChanges()) may have changed.
  void unsavedChanged();
  // Every component was removed or the circuit was replaced.
  void circuitReset();

 private:
  bool SavePrompt();
  bool CircuitSavePrompt();
  void ClearPanes();
  bool SaveTo(const QString& path);
  bool Load(const QString& path, bool asCopy);
  void Reset();
  void SetCurrentFile(const QString& path);
  void Settle(const QString& path);
  void Replace(ovel::LoadedProject loaded);

  ovel::Simulator& sim_;
  DocumentUi* ui_;
  QString currentFile_;
  QString copyOf_;
  bool modified_ = false;
  ovel::Prolog prolog_;
  ovel::edit::SavedText saved_;
  ovel::edit::History history_;
  ProgramDocument* program_ = nullptr;
};

}  // namespace ovelapp
