#include "sdl_wav_player.h"

#include <SDL.h>

#include <iostream>

namespace timecall {

namespace {

// A small device buffer keeps the gap between two words short (the default of SDL_LoadWAV,
// 4096 frames, is almost 0.2 s at 22050 Hz).
constexpr Uint16 kBufferFrames = 1024;
// How long a word may overrun its own length before the output is taken as stalled.
constexpr Uint64 kStallMarginMs = 3000;

Uint64 DurationMs(const SDL_AudioSpec& audioSpec, Uint32 bytes) {
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(audioSpec.format) / 8 * audioSpec.channels;
  if (frameBytes == 0 || audioSpec.freq <= 0) return 0;
  return Uint64{bytes} / frameBytes * 1000 / static_cast<Uint64>(audioSpec.freq);
}

}  // namespace

SdlWavPlayer::SdlWavPlayer() {
  // Only the audio subsystem: timecall uses SDL for nothing else, and Qt owns the window.
  SDL_SetMainReady();
  // SDL would otherwise take over SIGINT and SIGTERM and turn them into events nobody
  // reads, so that Ctrl+C and kill no longer end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audioReady_ = true;
  } else {
    Report(std::string("no sound output (SDL: ") + SDL_GetError() + "); the words are not spoken");
  }
}

SdlWavPlayer::~SdlWavPlayer() {
  if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlWavPlayer::Report(const std::string& problem) {
  if (problem == lastProblem_) return;
  lastProblem_ = problem;
  std::cerr << "timecall: " << problem << '\n';
}

bool SdlWavPlayer::Play(const QString& path) {
  if (!audioReady_) return false;
  const QByteArray file = path.toUtf8();
  SDL_AudioSpec audioSpec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.constData(), &audioSpec, &samples, &length) == nullptr) {
    Report("cannot play " + file.toStdString() + " (SDL: " + SDL_GetError() + ")");
    return false;
  }
  audioSpec.samples = kBufferFrames;
  // No allowed changes: SDL converts the file's format to whatever the device takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &audioSpec, nullptr, 0);
  if (device == 0) {
    SDL_FreeWAV(samples);
    Report(std::string("no sound output (SDL: ") + SDL_GetError() + "); the words are not spoken");
    return false;
  }
  const bool queued = SDL_QueueAudio(device, samples, length) == 0;
  SDL_FreeWAV(samples);
  if (!queued) {
    SDL_CloseAudioDevice(device);
    Report("cannot queue " + file.toStdString() + " (SDL: " + SDL_GetError() + ")");
    return false;
  }

  SDL_PauseAudioDevice(device, 0);
  const Uint64 deadline = SDL_GetTicks64() + DurationMs(audioSpec, length) + kStallMarginMs;
  bool stalled = false;
  while (SDL_GetQueuedAudioSize(device) > 0) {
    if (SDL_GetTicks64() > deadline) {
      stalled = true;
      break;
    }
    SDL_Delay(10);
  }
  // The queue is empty once the last block has moved into the device's buffer; let that buffer
  // play out before closing, or the end of the word is cut off.
  if (!stalled) SDL_Delay(static_cast<Uint32>(1000 * kBufferFrames / audioSpec.freq) + 20);
  SDL_CloseAudioDevice(device);
  if (stalled) {
    Report("the sound output stopped while playing " + file.toStdString() + "; word cut short");
    return false;
  }
  lastProblem_.clear();
  return true;
}

}  // namespace timecall
