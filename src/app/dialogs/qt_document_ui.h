// The document questions asked with the real dialogs.
#pragma once

#include <QWidget>

#include "documents/document_ui.h"

namespace ovelapp {

// Puts the document handlers' questions to the user in modal dialogs, so a call returns only once
// its dialog has been answered. The parent widget is borrowed, serves every dialog and must
// outlive this object.
class QtDocumentUi : public DocumentUi {
 public:
  explicit QtDocumentUi(QWidget* parent) : parent_(parent) {}

  SaveAnswer AskSave(const QString& text) override;
  QString ChooseProjectToOpen() override;
  QString ChooseProjectToSave() override;
  QString ChooseProgramToOpen() override;
  QString ChooseProgramToSave(const QString& proposed) override;
  void ReportError(const QString& text) override;
  bool AskRecover(const QString& text) override;

 private:
  QWidget* parent_;
};

}  // namespace ovelapp
