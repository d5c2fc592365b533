/*
 * Renders timed sounds offline, with speech taken from the default directory, and writes the
 * result to a WAV file. A failed render returns before any warning is printed or the file is
 * written.
 */
#include "audio_wav.h"

#include <iostream>

#include "audio/speech_source.h"

namespace ovelcli {

bool RenderToWav(const std::vector<ovel::audio::TimedSound>& sounds,
                 const ovel::audio::RenderOptions& options, const std::string& path,
                 std::string& error) {
  ovel::audio::DirectorySpeechSource speech(ovel::audio::DefaultSpeechDirectory());
  ovel::audio::RenderResult result;
  if (!ovel::audio::RenderTimedSounds(sounds, speech, options, result, error)) return false;
  for (const std::string& w : result.warnings) std::cerr << "ovelsimu-cli: audio: " << w << "\n";
  return ovel::audio::WriteWavFile(path, result.audio, error);
}

}  // namespace ovelcli
