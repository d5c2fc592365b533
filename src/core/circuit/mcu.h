// The 28-pin microcontroller. Its tick is one interpreter step.
#pragma once

#include "circuit/component.h"

namespace ovel {

class TSimuMCU : public Component {
 public:
  static const KindInfo kKind;
  TSimuMCU() : Component(kKind) {}
  void Tick(TickContext& ctx) override {
    if (ctx.program) ctx.program->Step(*this, ctx);
  }
};

}  // namespace ovel
