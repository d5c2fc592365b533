// Where recorded speech comes from. The program knows a recording by its
// resource name ("M_05WAV", "F_05WAV", "BS_XZWAV"); a source turns the name into
// samples. The directory source reads NAME.wav files (the resource name
// without its "WAV" ending); the desktop program can plug in its own resources.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "audio/wav.h"
#include "clockwords/clock_words.h"  // ClockWordResource: "XZ" -> "BS_XZWAV"

namespace ovel::audio {

class SpeechSource {
 public:
  virtual ~SpeechSource() = default;
  // The recording, or nothing when the source has none under that name. Called
  // from the clock worker's thread as well as the program's.
  virtual std::optional<Pcm> Find(const std::string& resourceName) = 0;
};

class DirectorySpeechSource : public SpeechSource {
 public:
  explicit DirectorySpeechSource(std::filesystem::path directory);
  std::optional<Pcm> Find(const std::string& resourceName) override;
  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

// $OVEL_SPEECH_DIR if set, else share/ovelsimu/speech beside the program's bin folder
// (the same in the build tree and in an installed tree).
std::filesystem::path DefaultSpeechDirectory();

}  // namespace ovel::audio
