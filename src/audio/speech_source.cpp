/*
 * Turns resource names into WAV files in one folder and decodes them anew on each request. Find
 * strips the type ending, refuses names that could leave the folder, then tries two spellings of
 * the extension. The source holds only the folder path, which Find does not change.
 */
#include "audio/speech_source.h"

#include <cstdlib>

#include "audio/audio_log.h"

namespace ovel::audio {
namespace {

// "M_05WAV" -> "M_05": resource names end in the resource type.
std::string FileStem(const std::string& resourceName) {
  constexpr std::string_view kSuffix = "WAV";
  // The name "WAV" alone is kept whole, so stripping never leaves an empty stem.
  if (resourceName.size() > kSuffix.size() && resourceName.ends_with(kSuffix))
    return resourceName.substr(0, resourceName.size() - kSuffix.size());
  return resourceName;
}

bool IsPlainName(const std::string& stem) {
  if (stem.empty()) return false;
  for (char c : stem)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return stem != "." && stem != "..";
}

}  // namespace

DirectorySpeechSource::DirectorySpeechSource(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

std::optional<Pcm> DirectorySpeechSource::Find(const std::string& resourceName) {
  const std::string stem = FileStem(resourceName);
  // Only names inside the folder: a resource name never carries a path.
  if (!IsPlainName(stem)) return std::nullopt;
  for (const char* extension : {".wav", ".WAV"}) {
    const std::filesystem::path path = directory_ / (stem + extension);
    std::error_code ec;
    // A missing file moves on to the next spelling, but an existing one ends the search even when
    // it cannot be decoded.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::string error;
    std::optional<Pcm> pcm = ReadWavFile(path.string(), error);
    if (!pcm) LogOnce("speech:" + path.string(), "recording not usable: " + error);
    return pcm;
  }
  return std::nullopt;
}

std::filesystem::path DefaultSpeechDirectory() {
  if (const char* dir = std::getenv("OVEL_SPEECH_DIR"); dir && *dir) return dir;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "share/ovelsimu/speech";
  // Two levels up from the executable: /usr/bin/prog gives /usr/share/ovelsimu/speech.
  return exe.parent_path().parent_path() / "share" / "ovelsimu" / "speech";
}

}  // namespace ovel::audio
