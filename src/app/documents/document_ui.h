// What the document handlers ask the user: the save prompt, the file dialogs, and
// the report of a file that could not be read or written. The window uses the real
// dialogs; tests answer through a stand-in.
#pragma once

#include <QString>

namespace ovelapp {

enum class SaveAnswer { Yes, No, Cancel };

// Whether the operation that asked may go on after the answer. Only a written file lets
// it go on after Yes: a cancelled dialog or a failed write keeps the work, so nothing the
// user asked to keep is thrown away. No goes on, Cancel stops.
template <typename SaveFn>
bool GoOnAfter(SaveAnswer answer, SaveFn save) {
  if (answer == SaveAnswer::Yes) return save();
  return answer == SaveAnswer::No;
}

class DocumentUi {
 public:
  virtual ~DocumentUi() = default;
  virtual SaveAnswer AskSave(const QString& text) = 0;
  // Each returns the chosen path, or an empty string when the dialog was cancelled.
  virtual QString ChooseProjectToOpen() = 0;
  virtual QString ChooseProjectToSave() = 0;
  virtual QString ChooseProgramToOpen() = 0;
  // `proposed` is the name the dialog starts with (empty: none).
  virtual QString ChooseProgramToSave(const QString& proposed) = 0;
  virtual void ReportError(const QString& text) = 0;
  // What of an opened file the circuit does not hold as written (the file did open).
  virtual void ReportNotice(const QString& text) { ReportError(text); }
  // Whether to open the unsaved work a program that ended without saving left behind.
  virtual bool AskRecover(const QString& text) = 0;
};

}  // namespace ovelapp
