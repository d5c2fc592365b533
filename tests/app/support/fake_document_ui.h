// Answers the document questions from queues set up by a test, and records what
// was asked and reported.
#pragma once

#include <QStringList>
#include <deque>

#include "documents/document_ui.h"

namespace ovelapp::testing {

class FakeDocumentUi : public DocumentUi {
 public:
  SaveAnswer AskSave(const QString& text) override {
    prompts << text;
    if (answers.empty()) return SaveAnswer::Cancel;
    SaveAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  QString ChooseProjectToOpen() override { return Next(); }
  QString ChooseProjectToSave() override { return Next(); }
  QString ChooseProgramToOpen() override { return Next(); }
  QString ChooseProgramToSave(const QString& proposed) override {
    proposedPrograms << proposed;
    return Next();
  }
  void ReportError(const QString& text) override { errors << text; }
  bool AskRecover(const QString& text) override {
    recoverQuestions << text;
    if (recoverAnswers.empty()) return false;
    const bool a = recoverAnswers.front();
    recoverAnswers.pop_front();
    return a;
  }

  std::deque<SaveAnswer> answers;
  QStringList paths;  // answers of the file dialogs, in order; "" cancels
  QStringList prompts;
  QStringList proposedPrograms;  // the names the program's save dialog started with
  QStringList errors;
  std::deque<bool> recoverAnswers;  // empty: No
  QStringList recoverQuestions;
  int dialogsShown = 0;

 private:
  QString Next() {
    ++dialogsShown;
    return paths.isEmpty() ? QString() : paths.takeFirst();
  }
};

}  // namespace ovelapp::testing
