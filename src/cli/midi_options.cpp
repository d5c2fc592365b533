/*
 * Turns command-line options into music generator properties in two steps: AddTo binds the options
 * to the members of MidiOptions, and after parsing ApplyTo copies the given ones into a
 * MidiProperties. Numeric values go through one helper that sets a property, reads it back and
 * warns when the two differ. The range limits themselves therefore lie in the property setters,
 * not here.
 */
#include "midi_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <iostream>

#include "midi/instruments.h"

namespace ovelcli {
namespace {

using ovel::midi::MidiProperties;

// Only text that is a number to its last character counts as one: "40" gives 40, while "40x", an
// empty text or a number too large for int goes to the name lookup.
std::optional<int> ParseInstrument(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc() && ptr == end) return value;
  return ovel::midi::InstrumentByName(text);
}

// Sets one property and says so when the generator had to limit the value.
void Set(const char* option, const std::optional<int>& value, MidiProperties& props,
         const std::function<void(MidiProperties&, int)>& set,
         const std::function<int(const MidiProperties&)>& get) {
  // An option that was not given leaves the property at the value it already had.
  if (!value) return;
  set(props, *value);
  // Reading the property back shows whether the setter limited it: --volume 150 reads back as 100
  // and is reported.
  if (get(props) != *value)
    std::cerr << "ovelsimu-cli: " << option << " " << *value << " is out of range; using "
              << get(props) << "\n";
}

}  // namespace

// The parser keeps references to these members, so the object must stay in place until parsing is
// done.
void MidiOptions::AddTo(CLI::App& app) {
  app.add_option("--volume", volume, "channel volume, 0..100 (100)");
  app.add_option("--pan", pan, "stereo position, -100..100 (0)");
  app.add_option("--reverb", reverb, "reverb depth, 0..100 (0)");
  app.add_option("--chorus", chorus, "chorus depth, 0..100 (0)");
  app.add_flag("--sustain", sustain, "hold the sustain pedal");
  app.add_option("--modulation", modulation, "modulation wheel, 0..100 (0)");
  app.add_option("--pitch-bend", pitchBend,
                 "glide depth of a chord's first note, tenths of a semitone, -120..120 (0)");
  app.add_option("--pb-delay", pbDelay, "glide start, percent of the note, 0..100 (0)");
  app.add_option("--pb-duration", pbDuration,
                 "glide length, percent of the rest of the note, 0..100 (100)");
  app.add_option("--duration", duration, "default note length in ticks of 10 ms (50)");
  app.add_option("--note", note, "note of a bare name's semitone for Play, 0..11 (0)");
  app.add_option("--octave", octave, "octave of names without one, 0..10 (4)");
  app.add_option("--instrument", instrument,
                 "program 0..127 or percussion sound 128..174, by number or name (0)");
  app.add_option("--channel", channel, "MIDI channel 0..15, 9 is percussion (0)");
  app.add_option("--loops", loops, "times to play: 1 once, n times, 0 until stopped (1)");
}

bool MidiOptions::ApplyTo(MidiProperties& props, std::string& error) const {
// Pastes the property name into setter and getter: Pan gives p.SetPan(v) and p.Pan(). The cast
// lets getters of different types share the int comparison in Set.
#define OVEL_SET(option, field, Name)                                         \
  Set(                                                                        \
      option, field, props, [](MidiProperties& p, int v) { p.Set##Name(v); }, \
      [](const MidiProperties& p) { return static_cast<int>(p.Name()); })
  OVEL_SET("--volume", volume, Volume);
  OVEL_SET("--pan", pan, Pan);
  OVEL_SET("--reverb", reverb, Reverb);
  OVEL_SET("--chorus", chorus, Chorus);
  OVEL_SET("--modulation", modulation, Modulation);
  OVEL_SET("--pitch-bend", pitchBend, PitchBend);
  OVEL_SET("--pb-delay", pbDelay, PBDelay);
  OVEL_SET("--pb-duration", pbDuration, PBDuration);
  OVEL_SET("--duration", duration, Duration);
  OVEL_SET("--note", note, Note);
  OVEL_SET("--octave", octave, Octave);
  OVEL_SET("--channel", channel, Channel);
  OVEL_SET("--loops", loops, Loops);
  // Resolved after the numeric options, so an unknown name returns false with those already
  // applied to `props`, but instrument and sustain untouched.
  if (instrument) {
    const std::optional<int> number = ParseInstrument(*instrument);
    if (!number) {
      error = "unknown instrument '" + *instrument + "'";
      return false;
    }
    OVEL_SET("--instrument", number, Instrument);
  }
#undef OVEL_SET
  // A plain flag has no "not given" state, so without --sustain this switches the pedal off
  // whatever `props` held before.
  props.SetSustain(sustain);
  return true;
}

}  // namespace ovelcli
