// The one set-up of the Song typeface. Every drawing and dialog asks for the family "宋体"
// (SimSun), which fontconfig does not map: without a substitute Qt falls back to a Latin
// face and draws boxes for the Chinese text.
#pragma once

namespace ovel::fonts {

// The family every text asks for.
inline constexpr char16_t kSongFamily[] = u"宋体";

// Maps "宋体" and "SimSun" to the installed Song/Ming faces (AR PL UMing first, Debian's
// fonts-arphic-uming, then the Noto CJK faces). Call once at start, before any window or
// drawing; calling it again changes nothing.
void InstallSongSubstitutes();

}  // namespace ovel::fonts
