// ovel-wav-pitch FILE FROM TO: prints the pitch (Hz, 0 when there is none) and
// the RMS level of the stretch FROM..TO seconds of a WAV file, for tests that
// check rendered sound from the shell.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pitch.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ovel-wav-pitch FILE FROM_SECONDS TO_SECONDS\n");
    return 2;
  }
  std::string error;
  const auto pcm = ovel::audio::ReadWavFile(argv[1], error);
  if (!pcm) {
    std::fprintf(stderr, "ovel-wav-pitch: %s\n", error.c_str());
    return 2;
  }
  const auto stretch =
      ovel::audio::testing::MonoStretch(*pcm, std::atof(argv[2]), std::atof(argv[3]));
  std::printf("pitch %.2f rms %.5f seconds %.3f\n",
              ovel::audio::testing::PitchHz(stretch, pcm->sampleRate),
              ovel::audio::testing::Rms(stretch), pcm->Seconds());
  return 0;
}
