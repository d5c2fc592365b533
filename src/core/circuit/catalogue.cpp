#include "circuit/catalogue.h"

#include <mutex>
#include <sstream>
#include <unordered_map>

#include "circuit/mcu.h"

namespace ovel {
namespace {

std::vector<PinSpec> Expand(std::span<const PinGroup> groups) {
  std::vector<PinSpec> out;
  for (const PinGroup& g : groups) {
    std::string pattern = g.names;
    std::vector<std::string> listed;
    if (pattern.find('#') == std::string::npos) {
      std::istringstream in(pattern);
      for (std::string w; in >> w;) listed.push_back(w);
    }
    for (int i = 0; i < g.count; ++i) {
      std::string name;
      if (!listed.empty()) {
        name = i < static_cast<int>(listed.size()) ? listed[i] : pattern;
      } else {
        name = pattern;
        name.replace(name.find('#'), 1, std::to_string(g.first + i));
      }
      out.push_back({name, g.x + g.dx * i, g.y + g.dy * i, g.kind, g.level});
    }
  }
  return out;
}

}  // namespace

const std::vector<PinSpec>& KindSpec::pins() const {
  // Expanded once per kind; kinds are constants that live as long as the program, and
  // components are made on more than one thread (the runner's scenario workers).
  static std::mutex guard;
  static std::unordered_map<const KindSpec*, std::vector<PinSpec>> expanded;
  std::lock_guard lock(guard);
  auto it = expanded.find(this);
  if (it == expanded.end()) it = expanded.emplace(this, Expand(pinGroups)).first;
  return it->second;
}

const char* PaletteGroupCaption(PaletteGroup g) {
  switch (g) {
    case PaletteGroup::Input:
      return OVEL_TRANSLATE_NOOP("ovelapp", "输入元件");
    case PaletteGroup::Output:
      return OVEL_TRANSLATE_NOOP("ovelapp", "输出元件");
    case PaletteGroup::Logic:
      return OVEL_TRANSLATE_NOOP("ovelapp", "逻辑电路");
    case PaletteGroup::Other:
      return OVEL_TRANSLATE_NOOP("ovelapp", "其它元件");
  }
  return "";
}

const std::array<int8_t, kMcuChannelCount> kMcuChannels = {
    22, 23, 24, 25, 26, 27, 0,       // channels 0-6: PC0-PC5, PC6
    13, 14, 15, 16, 17, 18, 8,  9,   // port B bits 0-7
    22, 23, 24, 25, 26, 27, 0,  -1,  // port C bits 0-7 (no PC7)
    1,  2,  3,  4,  5,  10, 11, 12,  // port D bits 0-7
};

const char* McuPinName(int pinIndex) {
  const auto& pins = TSimuMCU::kKind.row.pins();
  return pinIndex >= 0 && pinIndex < static_cast<int>(pins.size()) ? pins[pinIndex].name.c_str()
                                                                   : "";
}

}  // namespace ovel
