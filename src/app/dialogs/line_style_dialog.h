// The line-style dialog "连接线": straight, elbow horizontal or elbow vertical, and
// OK (1), Cancel (2) or Delete (7). Created once; its radio buttons keep their state
// between showings.
#pragma once

#include <optional>
#include "dialogs/fixed_dialog.h"

#include "circuit/circuit.h"

class QRadioButton;

namespace ovelapp {

class LineStyleDialog : public FixedDialog {
  Q_OBJECT
 public:
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
  static constexpr int kDelete = 7;

  explicit LineStyleDialog(QWidget* parent = nullptr);

  // Checks the button of the wire's style; a curved wire leaves the buttons as they were.
  void ShowStyle(ovel::LineStyle style);
  // The style of the checked button, or nothing when none is checked.
  std::optional<ovel::LineStyle> ChosenStyle() const;

  QRadioButton* radio(int i) const { return radios_[i]; }

 private:
  QRadioButton* radios_[3] = {};
};

}  // namespace ovelapp
