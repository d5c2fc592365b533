#include "audio/tune_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "audio/audio_log.h"

namespace ovel::audio {
namespace {

// FluidSynth's default gain (0.2) is far quieter than the phrases; at 0.7 a
// full-velocity note peaks around a quarter of full scale, leaving room for chords.
constexpr double kGain = 0.7;
// The player advances in the synthesiser's own blocks; checking for the tune's
// end after each keeps loops and endings within 1.5 ms.
constexpr int kBlockFrames = 64;
constexpr int kMidiChannels = 16;
constexpr int kSustainPedal = 64;

void ForwardFluidLog(int level, const char* message, void*) {
  Log(std::string("FluidSynth: ") + (message ? message : ""));
}

void QuietFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Warnings are routine here (a drum kit missing from the SoundFont falls
    // back to the standard kit); only real errors are worth a line.
    fluid_set_log_function(FLUID_PANIC, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_ERR, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

}  // namespace

TuneSynth::~TuneSynth() {
  DeletePlayer();
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

bool TuneSynth::Load(const std::string& path, int sampleRate, std::string& error) {
  if (synth_) return true;
  if (path.empty()) {
    error = "no General MIDI SoundFont found (install timgm6mb-soundfont or set OVEL_SOUNDFONT)";
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "SoundFont " + path + " not found";
    return false;
  }
  QuietFluidLog();
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
  fluid_settings_setnum(settings_, "synth.gain", kGain);
  // Rendering is driven by our mixer, so the player must follow rendered samples.
  fluid_settings_setstr(settings_, "player.timing-source", "sample");
  synth_ = new_fluid_synth(settings_);
  if (!synth_ || fluid_synth_sfload(synth_, path.c_str(), 1) == FLUID_FAILED) {
    error = "cannot load the SoundFont " + path;
    if (synth_) delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
    synth_ = nullptr;
    settings_ = nullptr;
    return false;
  }
  return true;
}

bool TuneSynth::Start(std::vector<uint8_t> smf, int loops, std::string& error) {
  if (!synth_) {
    error = "no synthesiser";
    return false;
  }
  DeletePlayer();
  smf_ = std::move(smf);
  loopsRemaining_ = loops;
  return NewPlayer(error);
}

bool TuneSynth::NewPlayer(std::string& error) {
  player_ = new_fluid_player(synth_);
  if (!player_ || fluid_player_add_mem(player_, smf_.data(), smf_.size()) != FLUID_OK ||
      fluid_player_play(player_) != FLUID_OK) {
    error = "FluidSynth refused the tune";
    DeletePlayer();
    return false;
  }
  return true;
}

void TuneSynth::DeletePlayer() {
  if (!player_) return;
  fluid_player_stop(player_);
  delete_fluid_player(player_);
  player_ = nullptr;
}

void TuneSynth::Stop() {
  DeletePlayer();
  if (!synth_) return;
  // Like resetting a MIDI output: the sustain pedal goes up first, otherwise
  // held notes would keep sounding (the player lifts it only at a tune's end).
  for (int channel = 0; channel < kMidiChannels; ++channel)
    fluid_synth_cc(synth_, channel, kSustainPedal, 0);
  fluid_synth_all_notes_off(synth_, -1);
}

void TuneSynth::TuneReachedEnd() {
  if (loopsRemaining_ == 0 || loopsRemaining_ > 1) {
    if (loopsRemaining_ > 1) --loopsRemaining_;
    DeletePlayer();
    std::string error;
    if (NewPlayer(error)) return;
    Log("tune loop not restarted: " + error);
  }
  // Notes a shortened tune left on must not hang (the stream's end resets them).
  Stop();
}

void TuneSynth::Render(float* out, int frames) {
  if (!synth_) {
    std::fill(out, out + 2 * frames, 0.0f);
    return;
  }
  for (int done = 0; done < frames;) {
    const int n = std::min(kBlockFrames, frames - done);
    float* block = out + 2 * done;
    fluid_synth_write_float(synth_, n, block, 0, 2, block, 1, 2);
    done += n;
    if (!player_) continue;
    // The player learns the tune's length only once it has rendered a block,
    // and FLUID_PLAYER_DONE arrives about two seconds after the last event,
    // so the end is the moment the current tick reaches the total.
    if (fluid_player_get_current_tick(player_) >= fluid_player_get_total_ticks(player_))
      TuneReachedEnd();
  }
}

bool TuneSynth::Quiet() const {
  return !player_ && (!synth_ || fluid_synth_get_active_voice_count(synth_) == 0);
}

}  // namespace ovel::audio
