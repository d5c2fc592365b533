// A tune as the generator sees it before it becomes a MIDI stream: program
// changes and notes at absolute times, in ticks of 10 ms.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/midi_properties.h"

namespace ovel::midi {

// 50 ticks per quarter note at 500000 µs per quarter note: one tick is 10 ms.
inline constexpr int kTicksPerQuarter = 50;
inline constexpr int kMicrosPerQuarter = 500000;
inline constexpr double kSecondsPerTick = 0.01;
// The longest tune (about 31 days): every time fits a Standard MIDI File delta.
inline constexpr int64_t kMaxTuneTicks = 0x0FFFFFFF;

// The order of the kinds is the order of events that fall on the same tick:
// a program change must reach the channel before the notes it is meant for,
// and a note-off before a note-on, so that repeating a pitch does not silence
// the new note.
enum class TuneEventKind { ProgramChange, NoteOff, NoteOn };

struct TuneEvent {
  int64_t time = 0;  // absolute, in ticks
  TuneEventKind kind = TuneEventKind::NoteOn;
  int channel = 0;
  int value = 0;            // program, note, or (percussion) the percussion sound
  bool percussion = false;  // a note played as the remembered percussion sound

  bool operator==(const TuneEvent&) const = default;
};

struct Tune {
  std::vector<TuneEvent> events;  // sorted: see SortTuneEvents
  // True when every element starts together and keeps one length: only then
  // does the first note get the pitch glide.
  bool chord = true;
  // The channel in use after the last element; the controller set-up goes there.
  int channelInUse = mgCh01;
};

// The channel a tune starts on: the percussion channel for a percussion
// instrument or when the percussion channel itself is selected.
int StartChannel(const MidiProperties& props);

// Sorts by time and, at equal times, by kind; stable otherwise.
void SortTuneEvents(std::vector<TuneEvent>& events);

}  // namespace ovel::midi
