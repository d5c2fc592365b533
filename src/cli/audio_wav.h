// Writing what the runner made audible into a WAV file.
#pragma once

#include <string>
#include <vector>

#include "audio/offline_renderer.h"

namespace ovelcli {

// Renders `sounds` (speech from the default speech folder) into `path`; the
// renderer's warnings go to stderr. False with `error` when nothing was written.
bool RenderToWav(const std::vector<ovel::audio::TimedSound>& sounds,
                 const ovel::audio::RenderOptions& options, const std::string& path,
                 std::string& error);

}  // namespace ovelcli
