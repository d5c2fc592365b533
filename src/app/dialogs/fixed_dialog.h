// A small dialog of fixed size that is created once and shown many times: a title and a
// close button only (nothing to minimise or maximise), and every showing centred on the
// window it belongs to, wherever that window has moved since.
#pragma once

#include <QDialog>

namespace ovelapp {

class FixedDialog : public QDialog {
  Q_OBJECT
 public:
  FixedDialog(QWidget* parent, int width, int height);

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace ovelapp
