/*
 * Applies hand actions to the push button, toggle switch, keypad and potentiometer. Pointer
 * positions and key legends are first turned into a key or a track fraction, then go through the
 * same few state-changing methods. Those methods ask for a repaint and report the hand's move, so
 * that a recorded run can see it. The toggle switch and keypad join pins through contacts and
 * therefore also announce a topology change, while the button sets its own port's level.
 */
#include "circuit/input_devices.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace ovel {

void TSimuAnNiuSwitch::ApplyModel(int model) {
  if (model == 2) MakeNormallyClosed();
}

// Sets the fields directly instead of calling SetContact(), because choosing the variant is part
// of creation and must not be reported as a hand movement.
void TSimuAnNiuSwitch::MakeNormallyClosed() {
  normallyClosed = 1;
  contactClosed = 1;
  port(0).level = 0;
}

void TSimuAnNiuSwitch::SetContact(bool closedNow) {
  // Repeating the current state is not reported as a new hand action.
  if ((contactClosed != 0) == closedNow) return;
  contactClosed = closedNow ? 1 : 0;
  port(0).level = closedNow ? 0 : 1;
  Repaint();
  HandMoved();
}

void TSimuAnNiuSwitch::Press() {
  // A normally open button closes here and its level drops to 0; a normally closed one opens and
  // its level rises to 1. Release() does the reverse.
  SetContact(normallyClosed == 0);
}
void TSimuAnNiuSwitch::Release() {
  SetContact(normallyClosed != 0);
}

void TSimuAnNiuSwitch::DumpState(nlohmann::json& out) const {
  out = {{"contactClosed", contactClosed}, {"normallyClosed", normallyClosed}};
}

TSimuZhaDaoSwitch::TSimuZhaDaoSwitch() : Component(kKind) {
  // Partners are listed from both sides, so the contact can be found starting at either pin.
  port(0).partners[0] = 1;
  port(1).partners[0] = 0;
}

void TSimuZhaDaoSwitch::Flip() {
  closed = 1 - closed;
  TopologyChanged();
  Repaint();
  HandMoved();
}

void TSimuZhaDaoSwitch::DumpState(nlohmann::json& out) const {
  out = {{"closed", closed}};
}

TSimuKeypad::TSimuKeypad() : Component(kKind) {
  // Each of pins 0 to 3 can meet each of pins 4 to 7, which gives the 16 possible key contacts.
  for (int i = 0; i < 4; ++i)
    for (int p = 0; p < 4; ++p) {
      port(i).partners[p] = static_cast<int8_t>(4 + p);
      port(4 + i).partners[p] = static_cast<int8_t>(p);
    }
}

void TSimuKeypad::PressKey(int column, int row) {
  // Keys are stored column by column: column 1, row 2 is index 6. at() throws if the index falls
  // outside the array.
  uint8_t& k = keys.at(static_cast<size_t>(column * 4 + row));
  if (k) return;
  k = 1;
  TopologyChanged();
  Repaint();
  HandMoved();
}

void TSimuKeypad::ReleaseKey(int column, int row) {
  uint8_t& k = keys.at(static_cast<size_t>(column * 4 + row));
  if (!k) return;
  k = 0;
  TopologyChanged();
  Repaint();
  HandMoved();
}

namespace {

struct Range {
  int lo, hi;
};
constexpr Range kKeyColumns[] = {{30, 82}, {83, 135}, {135, 187}, {188, 240}};
constexpr Range kKeyRows[] = {{4, 29}, {30, 55}, {56, 81}, {82, 107}};

template <size_t N>
int IndexIn(const Range (&ranges)[N], int v) {
  // Both bounds are inclusive and the first match wins, so x = 135, which lies in two column
  // ranges, belongs to column 1.
  for (size_t i = 0; i < N; ++i)
    if (ranges[i].lo <= v && v <= ranges[i].hi) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::optional<KeyCell> TSimuKeypad::KeyAt(Point at) {
  const int column = IndexIn(kKeyColumns, at.x), row = IndexIn(kKeyRows, at.y);
  if (column < 0 || row < 0) return std::nullopt;
  return KeyCell{column, row};
}

void TSimuKeypad::Press(Point at) {
  if (auto key = KeyAt(at)) PressKey(key->column, key->row);
}

void TSimuKeypad::Release(Point at) {
  if (auto key = KeyAt(at)) ReleaseKey(key->column, key->row);
}

int TSimuKeypad::KeyOf(std::string_view legend) const {
  if (legend.size() != 1) return -1;
  const char ch = legend[0];
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

void TSimuKeypad::HoldKey(int key, bool down) {
  if (key < 0 || key >= 16) return;
  // Undoes the column * 4 + row numbering: legend "B" is key 11, column 2, row 3.
  down ? PressKey(key / 4, key % 4) : ReleaseKey(key / 4, key % 4);
}

void TSimuKeypad::DumpState(nlohmann::json& out) const {
  std::string s;
  for (uint8_t k : keys) s += k ? '1' : '0';
  out = {{"keys", s}};
}

void TSimuResistance::SetPosition(double fraction) {
  // Clamping keeps the position within the track however far the pointer or the caller goes past
  // an end.
  position = std::clamp(fraction, 0.0, 1.0);
  Refresh();
  Repaint();
  HandMoved();
}

namespace {
PointF TrackPoint(double f) {
  using R = TSimuResistance;
  return {R::kTrackLowerX + f * (R::kTrackUpperX - R::kTrackLowerX),
          R::kTrackLowerY + f * (R::kTrackUpperY - R::kTrackLowerY)};
}
}  // namespace

std::optional<Rect> TSimuResistance::sliderRect() const {
  // The halves below are whole-number divisions: a 27 x 17 slider is offset by 13 and 8, so its
  // corner (34, 114) belongs to the centre (47, 122).
  const PointF c = TrackPoint(position);
  // A slider of 27 x 17 centred on the lower end stands at (34, 114), as when created.
  // The slider's corner is kept in whole units; the small bias keeps exact fractions
  // such as one half from landing a unit low through rounding error.
  return Rect{static_cast<int>(std::floor(c.x + 1e-9)) - kSliderWidth / 2,
              static_cast<int>(std::floor(c.y + 1e-9)) - kSliderHeight / 2, kSliderWidth,
              kSliderHeight};
}

double TSimuResistance::PositionAt(PointF p) const {
  const PointF a = TrackPoint(0.0), b = TrackPoint(1.0);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0.0) return 0.0;
  // Projects the point onto the track line, so movement across the track has no effect. A point
  // level with the middle gives 0.5, and one beyond an end gives 0 or 1.
  return std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
}

void TSimuResistance::SlideTo(PointF at) {
  SetPosition(PositionAt(at));
}

void TSimuResistance::DumpState(nlohmann::json& out) const {
  out = {{"position", position}};
}

}  // namespace ovel
