// The shapes every component kind is described in: owner type codes, pin groups, the
// catalogue row and the palette item. Each kind fills them in beside its class
// (circuit/kind_info.h); kinds/registry.h lists the kinds and looks them up.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "circuit/port.h"

namespace ovel {

// Owner type codes, stored in every port record.
enum class OwnerType : uint8_t {
  Motor = 0,
  Resistance = 1,
  LEDA = 2,
  LEDB = 3,
  AnNiuSwitch = 4,
  ZhaDaoSwitch = 5,
  MCU = 6,
  VCC = 7,
  GND = 8,
  Speaker = 9,
  Keypad = 10,
  Micphone = 11,
  Servo = 12,
  SegDispTwo = 13,
  SegDispSix = 14,
  LCD1602 = 15,
  OScopes = 16,
  Audioas = 17,
  DAC8Bit = 18,
  BitDisp = 19,
  NOTGate = 20,
  ANDGate = 21,
  ORGate = 22,
  ANDNGate = 23,
  ORNGate = 24,
  DFlipFlop = 25,
  JKFlipFlop = 26,
  OutExpander = 27,
  DotMat1616 = 28,
  DotMat3232 = 29,
  VoMeter = 30,
};
// The kinds the program started with use the codes above. A new kind takes a code not yet
// taken (an OwnerType cast from its number, in its own class file, with no entry here):
// the registry refuses one that clashes, and says which.

// A run of pins with evenly spaced points. `names` is either a space-separated
// list of `count` names, or a pattern whose '#' is replaced by first + i.
struct PinGroup {
  const char* names;
  int count;
  int first;
  int x, y, dx, dy;
  PortKind kind;
  int32_t level;
};

struct PinSpec {
  std::string name;
  int x, y;
  PortKind kind;
  int32_t level;
};

struct KindSpec {
  const char* className;
  OwnerType ownerType;
  int fileType;  // TYPE code in project files
  int bodyWidth, bodyHeight;
  std::span<const PinGroup> pinGroups;
  bool hasLabel;  // the label is drawn and stored
  int instances;  // numbered instances (MODEL 1..n) or 0 when the kind has one unnumbered item

  const std::vector<PinSpec>& pins() const;  // expanded, in pin-index order
  int pinCount() const { return static_cast<int>(pins().size()); }
};

enum class PaletteGroup : uint8_t { Input, Output, Logic, Other };
inline constexpr int kPaletteGroupCount = 4;
const char* PaletteGroupCaption(PaletteGroup g);

// The palette's icons, numbered 0 .. kPaletteIconCount - 1; items of one kind share one.
// kNoPaletteIcon: the palette shows the part's own drawing instead.
inline constexpr int kPaletteIconCount = 32;
inline constexpr int kNoPaletteIcon = -1;

struct PaletteItem {
  PaletteGroup group;
  int item;             // the item's number in the palette (handler dxNavBar1Item<n>Click)
  const char* caption;  // as shown in the palette
  OwnerType type;
  const char* label;  // "" for kinds without a label
  int icon;           // index into the kPaletteIconCount palette icons, or kNoPaletteIcon
  int slot;           // singleton slot (0..45 for the built-in items), -1: given on registration
  int model;          // instance number in project files (1..n), 0 when not numbered
  int order = 1000;   // place within its group; equal places keep the order of registration
};

// The microcontroller's channel table: entry -> MCU pin index or -1.
inline constexpr int kMcuChannelCount = 31;
extern const std::array<int8_t, kMcuChannelCount> kMcuChannels;
inline int McuChannelEntry(int port, int bit) {
  return 7 + 8 * port + bit;
}  // B=0, C=1, D=2
const char* McuPinName(int pinIndex);

}  // namespace ovel
