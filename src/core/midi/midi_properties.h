// The music generator's properties: what a tune sounds like before any music
// string is read. Out-of-range values are replaced by the nearer bound, so a
// program or a form can never put the generator into an unplayable state.
#pragma once

#include "midi/instruments.h"

namespace ovel::midi {

// Semitones above C, the note `Play` sounds.
enum TMGNote : int {
  mgC,
  mgCsharp,
  mgD,
  mgDsharp,
  mgE,
  mgF,
  mgFsharp,
  mgG,
  mgGsharp,
  mgA,
  mgAsharp,
  mgB,
};

// MIDI channels; mgCh10 (9) is the General MIDI percussion channel.
enum TMGChannel : int {
  mgCh01,
  mgCh02,
  mgCh03,
  mgCh04,
  mgCh05,
  mgCh06,
  mgCh07,
  mgCh08,
  mgCh09,
  mgCh10,
  mgCh11,
  mgCh12,
  mgCh13,
  mgCh14,
  mgCh15,
  mgCh16,
};

inline constexpr int kPercussionChannel = mgCh10;

// The inclusive range of a limited property.
struct Range {
  int min;
  int max;
  int Clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};

inline constexpr Range kVolumeRange{0, 100};
inline constexpr Range kPanRange{-100, 100};
inline constexpr Range kPercentRange{0, 100};  // Reverb, Chorus, Modulation, PBDelay, PBDuration
inline constexpr Range kPitchBendRange{-120, 120};
inline constexpr Range kNoteRange{mgC, mgB};
inline constexpr Range kOctaveRange{0, 10};
inline constexpr Range kInstrumentRange{0, kInstrumentCount - 1};
inline constexpr Range kChannelRange{mgCh01, mgCh16};
inline constexpr Range kMidiNoteRange{0, 127};

class MidiProperties {
 public:
  int Volume() const { return volume_; }
  void SetVolume(int v) { volume_ = kVolumeRange.Clamp(v); }
  int Pan() const { return pan_; }
  void SetPan(int v) { pan_ = kPanRange.Clamp(v); }
  int Reverb() const { return reverb_; }
  void SetReverb(int v) { reverb_ = kPercentRange.Clamp(v); }
  int Chorus() const { return chorus_; }
  void SetChorus(int v) { chorus_ = kPercentRange.Clamp(v); }
  bool Sustain() const { return sustain_; }
  void SetSustain(bool v) { sustain_ = v; }
  int Modulation() const { return modulation_; }
  void SetModulation(int v) { modulation_ = kPercentRange.Clamp(v); }
  // Depth of the glide on a chord's first note, in tenths of a semitone.
  int PitchBend() const { return pitchBend_; }
  void SetPitchBend(int v) { pitchBend_ = kPitchBendRange.Clamp(v); }
  // Where the glide starts, percent of the note.
  int PBDelay() const { return pbDelay_; }
  void SetPBDelay(int v) { pbDelay_ = kPercentRange.Clamp(v); }
  // How long the glide lasts, percent of the rest of the note.
  int PBDuration() const { return pbDuration_; }
  void SetPBDuration(int v) { pbDuration_ = kPercentRange.Clamp(v); }
  // Default note length in ticks; not limited (a negative length sounds nothing).
  int Duration() const { return duration_; }
  void SetDuration(int v) { duration_ = v; }
  TMGNote Note() const { return note_; }
  void SetNote(int v) { note_ = static_cast<TMGNote>(kNoteRange.Clamp(v)); }
  int Octave() const { return octave_; }
  void SetOctave(int v) { octave_ = kOctaveRange.Clamp(v); }
  TMGInstrument Instrument() const { return instrument_; }
  void SetInstrument(int v) { instrument_ = static_cast<TMGInstrument>(kInstrumentRange.Clamp(v)); }
  TMGChannel Channel() const { return channel_; }
  void SetChannel(int v) { channel_ = static_cast<TMGChannel>(kChannelRange.Clamp(v)); }
  // Times a tune is played: 1 once, n > 1 n times, 0 until stopped. Not limited.
  int Loops() const { return loops_; }
  void SetLoops(int v) { loops_ = v; }

 private:
  int volume_ = 100;
  int pan_ = 0;
  int reverb_ = 0;
  int chorus_ = 0;
  bool sustain_ = false;
  int modulation_ = 0;
  int pitchBend_ = 0;
  int pbDelay_ = 0;
  int pbDuration_ = 100;
  int duration_ = 50;
  TMGNote note_ = mgC;
  int octave_ = 4;
  TMGInstrument instrument_ = mgAcousticGrandPiano;
  TMGChannel channel_ = mgCh01;
  int loops_ = 1;
};

}  // namespace ovel::midi
