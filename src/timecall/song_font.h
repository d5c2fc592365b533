#pragma once

namespace timecall {

// Makes the font name "宋体" resolve on systems without SimSun: fontconfig does not map it, so
// without this the window's labels would fall back to a Latin font and draw boxes for Chinese.
// Call once at start, before the window is created.
void InstallSongTiSubstitute();

}  // namespace timecall
