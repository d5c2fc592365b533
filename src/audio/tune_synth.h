// FluidSynth playing the generator's Standard MIDI Files. Not thread-safe on
// its own: the mixer serialises every call, so the player is never changed
// while a block is being rendered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace ovel::audio {

class TuneSynth {
 public:
  TuneSynth() = default;
  ~TuneSynth();
  TuneSynth(const TuneSynth&) = delete;
  TuneSynth& operator=(const TuneSynth&) = delete;

  // Creates the synthesiser at `sampleRate` with the SoundFont at `path`.
  bool Load(const std::string& path, int sampleRate, std::string& error);
  bool Loaded() const { return synth_ != nullptr; }

  // Plays `smf`, replacing the tune that plays. `loops`: 1 once, n > 1 n times,
  // 0 until Stop (other values once).
  bool Start(std::vector<uint8_t> smf, int loops, std::string& error);
  // Ends the tune; sounding notes are released, not cut.
  void Stop();
  bool Playing() const { return player_ != nullptr; }

  // Overwrites `frames` interleaved stereo frames.
  void Render(float* out, int frames);
  // Nothing plays and no note is still ringing.
  bool Quiet() const;

 private:
  bool NewPlayer(std::string& error);
  void DeletePlayer();
  void TuneReachedEnd();

  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_player_t* player_ = nullptr;
  std::vector<uint8_t> smf_;
  int loopsRemaining_ = 1;
};

}  // namespace ovel::audio
