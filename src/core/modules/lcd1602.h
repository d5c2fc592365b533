// 16 x 2 character LCD module.
#pragma once

#include "circuit/component.h"

namespace ovel {

class TSimuLCD1602 : public Component {
 public:
  TSimuLCD1602() : Component(OwnerType::LCD1602) {}
};

}  // namespace ovel
