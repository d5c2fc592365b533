/*
 * Translates between instrument numbers and their names through one constant table whose index is
 * the number, so a name found by one function leads back to the same number in the other.
 */
#include "midi/instruments.h"

#include <array>
#include <cctype>

namespace ovel::midi {
namespace {

constexpr std::array<std::string_view, kInstrumentCount> kNames = {
#define OVEL_MG_NAME(name) #name,
    OVEL_MG_INSTRUMENTS(OVEL_MG_NAME)
#undef OVEL_MG_NAME
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string_view InstrumentName(int instrument) {
  if (instrument < 0 || instrument >= kInstrumentCount) return {};
  return kNames[static_cast<size_t>(instrument)];
}

std::optional<int> InstrumentByName(std::string_view name) {
  for (int i = 0; i < kInstrumentCount; ++i) {
    const std::string_view full = kNames[static_cast<size_t>(i)];
    // Dropping the first two characters removes "mg", so "violin" and "MGVIOLIN" both give 40. The
    // cut needs names of at least two characters, as substr throws when it starts past the end.
    if (EqualIgnoringCase(name, full) || EqualIgnoringCase(name, full.substr(2))) return i;
  }
  return std::nullopt;
}

}  // namespace ovel::midi
