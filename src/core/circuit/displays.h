// Scanned displays (seven-segment, dot matrices) and the output expander.
#pragma once

#include <array>
#include <cstdint>

#include "circuit/component.h"
#include "circuit/state_io.h"

namespace ovel {

// Seven-segment display with D digits: select lines are active low, segments active high;
// a digit keeps the last pattern it saw while selected.
template <OwnerType Type, int Digits>
class SegDisp : public Component {
 public:
  static constexpr int kDigits = Digits;
  static const KindInfo kKind;
  SegDisp() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int) override;                          // "42." on two digits, "123456" on six
  std::array<std::array<uint8_t, 8>, Digits> segments{};  // [digit][A..G, DP]
  OVEL_COMPONENT_STATE(segments)
};
using TSimuSegDispTwo = SegDisp<OwnerType::SegDispTwo, 2>;
using TSimuSegDispSix = SegDisp<OwnerType::SegDispSix, 6>;
// Each kind's descriptor is defined beside the class (the *_kinds.cpp file).
template <>
const KindInfo SegDisp<OwnerType::SegDispTwo, 2>::kKind;
template <>
const KindInfo SegDisp<OwnerType::SegDispSix, 6>::kKind;

// LED dot matrix: a row whose line is low takes the column lines' levels.
template <OwnerType Type, int N>
class DotMat : public Component {
 public:
  static constexpr int kSize = N;
  static const KindInfo kKind;
  DotMat() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int) override;  // a heart on 16 x 16, a ring and a diagonal on 32 x 32
  std::array<std::array<uint8_t, N>, N> pixels{};  // [row][column]
  OVEL_COMPONENT_STATE(pixels)
};
using TSimuDotMat1616 = DotMat<OwnerType::DotMat1616, 16>;
using TSimuDotMat3232 = DotMat<OwnerType::DotMat3232, 32>;
// Each kind's descriptor is defined beside the class (the *_kinds.cpp file).
template <>
const KindInfo DotMat<OwnerType::DotMat1616, 16>::kKind;
template <>
const KindInfo DotMat<OwnerType::DotMat3232, 32>::kKind;

// Latches D0-D7 into output group A2A1A0 on the rising edge of CP.
class TSimuOutExpander : public Component {
 public:
  static const KindInfo kKind;
  TSimuOutExpander() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  uint8_t prevClock = 1;
  std::array<uint8_t, 64> latch{};  // group * 8 + bit
  OVEL_COMPONENT_STATE(prevClock, latch)
};

}  // namespace ovel
