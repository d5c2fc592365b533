/*
 * Builds a one-note tune from the properties: a program change unless the percussion channel is
 * selected, then a note-on at 0 and a note-off at the duration.
 */
#include "midi/note_tune.h"

namespace ovel::midi {

Tune MakeNoteTune(int note, const MidiProperties& props) {
  Tune tune;
  tune.channelInUse = StartChannel(props);
  const int duration = props.Duration();
  if (duration < 0 || duration > kMaxTuneTicks) return tune;

  const bool percussionChannelSelected = props.Channel() == kPercussionChannel;
  const bool percussion = props.Instrument() >= kFirstPercussionSound && !percussionChannelSelected;
  // A percussion instrument replaces the requested note with its own number, such as 128.
  const int value = percussion ? static_cast<int>(props.Instrument()) : kMidiNoteRange.Clamp(note);
  if (!percussionChannelSelected)
    tune.events.push_back(
        {0, TuneEventKind::ProgramChange, tune.channelInUse, props.Instrument(), false});
  tune.events.push_back({0, TuneEventKind::NoteOn, tune.channelInUse, value, percussion});
  tune.events.push_back({duration, TuneEventKind::NoteOff, tune.channelInUse, value, percussion});
  SortTuneEvents(tune.events);
  return tune;
}

int PlayedNote(const MidiProperties& props) {
  // Octave 4 with mgC gives 48. The highest result, 11 + 120 = 131, exceeds MIDI's 127 and is
  // limited by MakeNoteTune.
  return props.Note() + props.Octave() * 12;
}

}  // namespace ovel::midi
