#include "audio/audio_device.h"

#include <SDL.h>

#include <mutex>

#include "audio/mixer.h"
#include "audio/sdl_thread_storage.h"

namespace ovel::audio {
namespace {

void PullMixer(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<Mixer*>(userdata);
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  mixer->Render(reinterpret_cast<float*>(stream), frames);
}

// SDL's audio subsystem start, device opening and closing are not safe to run from several
// threads at once (each window opens its device on a worker thread), so they take turns.
std::mutex& SdlAudioMutex() {
  static std::mutex m;
  return m;
}

// SDL counts initialisations of a subsystem, so each user starts and ends its own.
bool StartSdlAudio(std::string& error) {
  // SDL would otherwise take over SIGINT and SIGTERM and turn them into events nobody
  // reads, so that Ctrl+C and kill no longer end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  error = std::string("no audio driver: ") + SDL_GetError();
  return false;
}

}  // namespace

AudioDevice::~AudioDevice() {
  Close();
}

int AudioDevice::Count() {
  std::lock_guard lock(SdlAudioMutex());
  const SdlThreadStorage released;
  std::string error;
  if (!StartSdlAudio(error)) return 0;
  const int count = SDL_GetNumAudioDevices(0);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // A driver that cannot list its devices (-1) still has its default one.
  return count < 0 ? 1 : count;
}

bool AudioDevice::Open(int index, Mixer& mixer, std::string& error) {
  Close();
  std::lock_guard lock(SdlAudioMutex());
  const SdlThreadStorage released;
  if (!StartSdlAudio(error)) return false;
  const char* name = index >= 0 ? SDL_GetAudioDeviceName(index, 0) : nullptr;
  if (index >= 0 && !name) {
    error = "no output device " + std::to_string(index);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = Mixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 1024;
  want.callback = PullMixer;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card wants.
  device_ = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
  if (device_ == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (device_ == 0) return;
  std::lock_guard lock(SdlAudioMutex());
  const SdlThreadStorage released;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace ovel::audio
