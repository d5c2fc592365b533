// The save prompt: a warning box titled "系统提示" with "是" (default), "否" and "取消"
// (also Escape and closing the box).
#pragma once

#include <QMessageBox>

#include "documents/document_ui.h"

namespace ovelapp {

class SavePrompt : public QMessageBox {
  Q_OBJECT
 public:
  SavePrompt(const QString& text, QWidget* parent);
  SaveAnswer Ask();

 private:
  QAbstractButton* yes_;
  QAbstractButton* no_;
  QAbstractButton* cancel_;
};

}  // namespace ovelapp
