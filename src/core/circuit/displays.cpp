/*
 * Samples input pins once per tick and keeps the result in arrays that last between ticks, so a
 * display scanned one line at a time still holds its whole picture. The displays go from pin
 * levels to a stored pattern and then to a repaint request, while the expander goes from a clock
 * edge to its latch and then to queued output changes. Both act only on a difference from the
 * stored state. DumpState writes those arrays as text, and ShowSample fills the display arrays
 * directly, with no pins involved.
 */
#include "circuit/displays.h"

#include <nlohmann/json.hpp>

#include "circuit/nets.h"

namespace ovel {

// Element 0 becomes the first character and any nonzero value a '1', so a digit showing 7 (A, B,
// C) gives "11100000".
template <size_t N>
static std::string Bits(const std::array<uint8_t, N>& a) {
  std::string s;
  for (uint8_t v : a) s += v ? '1' : '0';
  return s;
}

// Ports 0 to 7 are the segment lines A to G and DP; port 8 + d selects digit d. Digits selected in
// the same tick all take the same pattern.
template <OwnerType Type, int Digits>
void SegDisp<Type, Digits>::Tick(TickContext& ctx) {
  // The segment lines read the same for every selected digit in one tick: read them at
  // the first selected digit only.
  std::array<uint8_t, 8> lines;
  // Guards lines, which has no initial value: it is filled before the first comparison, and a tick
  // with no digit selected reads no segment pin.
  bool linesRead = false;
  bool changed = false;
  for (int d = 0; d < Digits; ++d) {
    if (ctx.nets.ReadPin(port(8 + d)) != 0) continue;
    if (!linesRead) {
      // Only a reading of exactly 1 lights a segment; any other reading is stored as 0.
      for (int s = 0; s < 8; ++s)
        lines[static_cast<size_t>(s)] = ctx.nets.ReadPin(port(s)) == 1 ? 1 : 0;
      linesRead = true;
    }
    auto& digit = segments[static_cast<size_t>(d)];
    if (digit != lines) {
      digit = lines;
      changed = true;
    }
  }
  if (changed) Repaint();
}

template <OwnerType Type, int Digits>
void SegDisp<Type, Digits>::DumpState(nlohmann::json& out) const {
  out = {{"segments", nlohmann::json::array()}};
  for (const auto& d : segments) out["segments"].push_back(Bits(d));
}

// Only sets segments and never clears one, so it expects a blank display. On two digits the result
// is "01100111" (4 with the point) and "11011010" (2).
template <OwnerType Type, int Digits>
void SegDisp<Type, Digits>::ShowSample(int) {
  // Segment patterns a..g of the digits 0 to 9.
  static constexpr const char* kDigitSegments[] = {
      "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  const char* digits = Digits == 2 ? "42" : "123456";
  for (int i = 0; i < Digits && digits[i]; ++i)
    for (const char* s = kDigitSegments[digits[i] - '0']; *s; ++s)
      segments[static_cast<size_t>(i)][static_cast<size_t>(*s - 'a')] = 1;
  if (Digits == 2) segments[0][7] = 1;  // the decimal point
}

// The member bodies exist only in this source file, so a further digit count needs its own
// instantiation here.
template class SegDisp<OwnerType::SegDispTwo, 2>;
template class SegDisp<OwnerType::SegDispSix, 6>;

// Ports 0 to N - 1 are the rows and N to 2N - 1 the columns: on 16 x 16, column 3 is port 19.
template <OwnerType Type, int N>
void DotMat<Type, N>::Tick(TickContext& ctx) {
  // Every low row takes the same dots, the columns' levels: one pattern, compared with
  // each low row as a whole.
  std::array<uint8_t, N> pattern;
  for (int i = 0; i < N; ++i)
    pattern[static_cast<size_t>(i)] = ctx.nets.ReadPin(port(N + i)) == 1 ? 1 : 0;
  bool changed = false;
  for (int r = 0; r < N; ++r) {
    if (ctx.nets.ReadPin(port(r)) != 0) continue;
    auto& row = pixels[static_cast<size_t>(r)];
    if (row != pattern) {
      row = pattern;
      changed = true;
    }
  }
  if (changed) Repaint();
}

template <OwnerType Type, int N>
void DotMat<Type, N>::DumpState(nlohmann::json& out) const {
  out = {{"pixels", nlohmann::json::array()}};
  for (const auto& r : pixels) out["pixels"].push_back(Bits(r));
}

template <OwnerType Type, int N>
void DotMat<Type, N>::ShowSample(int) {
  if constexpr (N == 16) {
    constexpr const char* kHeart[] = {"011000110", "111101111", "111111111", "111111111",
                                      "011111110", "001111100", "000111000", "000010000"};
    // The 8 x 9 picture lands on rows 4 to 11 and columns 3 to 11; pixels outside that box are
    // left as they were.
    for (size_t r = 0; r < std::size(kHeart); ++r)
      for (size_t col = 0; kHeart[r][col]; ++col) pixels[r + 4][col + 3] = kHeart[r][col] == '1';
  } else {
    for (int r = 0; r < N; ++r)
      for (int col = 0; col < N; ++col) {
        // Squared distance from (15, 15), which avoids a square root: 100 to 144 is a radius of 10
        // to 12. Pixel (15, 26) gives 121 and is lit; (15, 20) gives 25 and is dark.
        const int d2 = (r - 15) * (r - 15) + (col - 15) * (col - 15);
        pixels[static_cast<size_t>(r)][static_cast<size_t>(col)] =
            (d2 >= 100 && d2 <= 144) || r == col;
      }
  }
}

template class DotMat<OwnerType::DotMat1616, 16>;
template class DotMat<OwnerType::DotMat3232, 32>;

void TSimuOutExpander::Tick(TickContext& ctx) {
  const bool clock = ctx.nets.ReadPin(port(11)) != 0;  // undriven counts as high
  // prevClock starts at 1, so a clock already high at the first tick is no edge.
  if (clock && prevClock == 0) {
    int group = 0;
    // A0 is the lowest bit. A2A1A0 = 101 gives group 5, latch entries 40 to 47; three undriven
    // lines give group 7.
    for (int i = 0; i < 3; ++i)
      if (ctx.nets.ReadPin(port(8 + i)) != 0) group |= 1 << i;
    for (int b = 0; b < 8; ++b) {
      const int n = group * 8 + b;
      const uint8_t v = ctx.nets.ReadPin(port(b)) != 0 ? 1 : 0;
      // Only changed bits are queued. Bit 3 of group 5 is n = 43 and leaves on port 55.
      if (latch[static_cast<size_t>(n)] != v) {
        latch[static_cast<size_t>(n)] = v;
        QueuePort(ctx.pending, port(12 + n), PortKind::DIGITAL_OUT, v);
      }
    }
  }
  // Stored on low ticks too, otherwise the next rise would go unseen.
  prevClock = clock ? 1 : 0;
}

void TSimuOutExpander::DumpState(nlohmann::json& out) const {
  out = {{"latch", Bits(latch)}, {"prevClock", prevClock}};
}

}  // namespace ovel
