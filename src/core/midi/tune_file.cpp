/*
 * Turns a music string or a single note into a Standard MIDI File; both build a tune, then share
 * one path through the event stream to bytes and length.
 */
#include "midi/tune_file.h"

#include "midi/midi_stream.h"
#include "midi/note_tune.h"
#include "midi/smf_writer.h"

namespace ovel::midi {
namespace {

TuneFile FromTune(const Tune& tune, const MidiProperties& props) {
  TuneFile file;
  // Leaves smf empty, so Playable() is false.
  if (tune.events.empty()) return file;
  const std::vector<StreamEvent> stream = BuildStream(tune, props);
  file.smf = WriteSmf(stream);
  file.ticks = StreamTicks(stream);
  return file;
}

}  // namespace

TuneFile MusicStringFile(std::string_view music, const MidiProperties& props) {
  ParsedMusic parsed = ParseMusicString(music, props);
  TuneFile file = FromTune(parsed.tune, props);
  // FromTune never fills skipped, so it is moved in afterwards, even when nothing sounds.
  file.skipped = std::move(parsed.skipped);
  return file;
}

TuneFile NoteFile(int note, const MidiProperties& props) {
  return FromTune(MakeNoteTune(note, props), props);
}

}  // namespace ovel::midi
