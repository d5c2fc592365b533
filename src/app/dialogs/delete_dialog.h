// The delete-component dialog "删除元件": "取消" closes with result 2, "删除" with 7.
#pragma once

#include "dialogs/fixed_dialog.h"

namespace ovelapp {

class DeleteDialog : public FixedDialog {
  Q_OBJECT
 public:
  static constexpr int kCancel = 2;
  static constexpr int kDelete = 7;

  explicit DeleteDialog(QWidget* parent = nullptr);
};

}  // namespace ovelapp
