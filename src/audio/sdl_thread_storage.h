// SDL keeps an error text for each thread that calls it, and gives it back only for threads
// it started itself. The audio library is called from threads of its users (the device is
// opened, and recordings decoded, on worker threads), so each entry point that calls SDL
// holds one of these: the calling thread's share goes back when the call is over (SDL makes
// a new one when it needs it).
#pragma once

#include <SDL.h>

namespace ovel::audio {

struct SdlThreadStorage {
  SdlThreadStorage() = default;
  SdlThreadStorage(const SdlThreadStorage&) = delete;
  SdlThreadStorage& operator=(const SdlThreadStorage&) = delete;
  ~SdlThreadStorage() { SDL_TLSCleanup(); }
};

}  // namespace ovel::audio
