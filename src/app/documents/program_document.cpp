#include "documents/program_document.h"

#include <QFileInfo>

#include "documents/text_file.h"
#include "shell/texts.h"

namespace ovelapp {

bool ProgramDocument::Open() {
  const QString path = ui_->ChooseProgramToOpen();
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  return Load(path);
}

bool ProgramDocument::Load(const QString& path) {
  QString text, error;
  if (!ReadProgramFile(path, text, error)) {
    ui_->ReportError(Tr(QT_TRANSLATE_NOOP("ovelapp", "无法打开程序文件:\n%1")).arg(error));
    return false;
  }
  editor_.setPlainText(SplitLines(text).join(QLatin1Char('\n')));
  editor_.document()->setModified(false);
  return true;
}

bool ProgramDocument::Save() {
  const QString path = ui_->ChooseProgramToSave();
  if (path.isEmpty()) return false;
  QString error;
  if (!WriteProgramFile(path, SplitLines(editor_.toPlainText()), error)) {
    ui_->ReportError(Tr(QT_TRANSLATE_NOOP("ovelapp", "无法保存程序文件:\n%1")).arg(error));
    return false;
  }
  editor_.document()->setModified(false);
  return true;
}

}  // namespace ovelapp
