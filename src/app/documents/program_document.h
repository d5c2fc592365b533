// Loading and saving the program text of the editor pane. Independent of the project:
// neither touches the project's file name, modified test or caption.
#pragma once

#include <QPlainTextEdit>

#include "documents/document_ui.h"

namespace ovelapp {

class ProgramDocument {
 public:
  ProgramDocument(QPlainTextEdit& editor, DocumentUi& ui) : editor_(editor), ui_(&ui) {}
  void SetUi(DocumentUi& ui) { ui_ = &ui; }

  bool Open();
  bool Save();
  // Loads a file into the editor; a file that cannot be read is reported and the
  // editor keeps its text.
  bool Load(const QString& path);

 private:
  QPlainTextEdit& editor_;
  DocumentUi* ui_;
};

}  // namespace ovelapp
