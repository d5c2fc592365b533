// The General MIDI SoundFont the synthesiser plays tunes with.
#pragma once

#include <string>

namespace ovel::audio {

// `preferred` when given, else $OVEL_SOUNDFONT when set, else the first of the
// usual system locations that exists (TimGM6mb first); empty when none does.
std::string FindSoundFont(const std::string& preferred = {});

}  // namespace ovel::audio
