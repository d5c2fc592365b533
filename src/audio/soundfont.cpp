/*
 * Picks a SoundFont path from the first source that names one; only the built-in candidates are
 * checked for existence, so a missing file named by the caller or the environment fails later, at
 * loading.
 */
#include "audio/soundfont.h"

#include <cstdlib>
#include <filesystem>

namespace ovel::audio {

std::string FindSoundFont(const std::string& preferred) {
  if (!preferred.empty()) return preferred;
  if (const char* env = std::getenv("OVEL_SOUNDFONT"); env && *env) return env;
  for (const char* candidate : {
           "/usr/share/sounds/sf2/TimGM6mb.sf2",
           "/usr/share/sounds/sf2/default-GM.sf2",
           "/usr/share/sounds/sf2/FluidR3_GM.sf2",
           "/usr/share/soundfonts/default.sf2",
       }) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

}  // namespace ovel::audio
