/*
 * Turns a music string into timed tune events in one pass from left to right. The text is stripped
 * and upper-cased, cut at the commas, and each element is completed from carried values, checked,
 * and then either turned into events or listed as skipped. Time, duration, octave and channel
 * carry over from element to element, so the result depends on their order. Times are relative to
 * the element before; the events get absolute ticks and are sorted at the end.
 */
#include "midi/music_string.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "midi/note_names.h"

namespace ovel::midi {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal integer with an optional sign; nothing when malformed or outside int.
std::optional<int> ParseInt(std::string_view s) {
  // from_chars accepts a minus sign but not a plus, so the plus is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Upper case, without any white space (spaces are insignificant in music strings).
std::string Normalise(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isspace(u)) continue;
    out.push_back(static_cast<char>(std::toupper(u)));
  }
  return out;
}

std::vector<std::string_view> SplitElements(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t begin = 0;
  for (;;) {
    const size_t comma = s.find(',', begin);
    // At the last element comma is npos, and substr cuts the oversized length at the end of the
    // text. Empty elements are kept so that positions still count them.
    parts.push_back(s.substr(begin, comma - begin));
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return parts;
}

struct Item {
  enum Kind { Invalid, Instrument, Note } kind = Invalid;
  int value = 0;
  std::string reason;  // for Invalid
};

class Parser {
 public:
  explicit Parser(const MidiProperties& props)
      : props_(props),
        octave_(props.Octave()),
        channelInUse_(StartChannel(props)),
        percussionSound_(props.Instrument()) {}

  ParsedMusic Run(std::string_view text) {
    const std::string normalised = Normalise(text);
    // The elements are views into `normalised`, which has to stay alive and unchanged until the
    // loop ends.
    const std::vector<std::string_view> elements = SplitElements(normalised);
    for (size_t i = 0; i < elements.size(); ++i)
      if (!elements[i].empty()) Element(static_cast<int>(i), elements[i]);
    // Each note appends its on and off together, so in a chord the second note's start at 0
    // follows the first one's end at 50 until this sort.
    SortTuneEvents(result_.tune.events);
    result_.tune.channelInUse = channelInUse_;
    return std::move(result_);
  }

 private:
  // Completes an element to "time;item;duration" with the carried values.
  std::string Complete(std::string_view written) {
    // With time 0 and duration 50 carried, "C4" becomes ";C4", "0;C4", "0;C4;" and then "0;C4;50".
    // The steps build on each other, so their order matters. `written` must not be empty, because
    // front() is read at once; Run skips empty elements.
    std::string e(written);
    if (!IsDigit(e.front()) && e.front() != ';') e.insert(0, ";");
    if (e.front() == ';') e.insert(0, std::to_string(previousTime_));
    if (std::count(e.begin(), e.end(), ';') == 1) e.push_back(';');
    if (e.back() == ';') e += std::to_string(DurationInForce());
    return e;
  }

  int DurationInForce() {
    // The default is taken only when first needed. Until then nothing is in force, so a first
    // element with its own length does not count as a change of duration.
    if (!durationInForce_) durationInForce_ = props_.Duration();
    return *durationInForce_;
  }

  Item ReadItem(std::string_view item) {
    if (item.empty()) return {Item::Invalid, 0, "no note"};
    const std::string_view rest = item.substr(1);
    if (item.front() == 'I') {
      if (auto n = ParseInt(rest)) {
        if (*n < 0 || *n >= kInstrumentCount)
          return {Item::Invalid, 0, "instrument " + std::to_string(*n) + " is outside 0..174"};
        return {Item::Instrument, *n, {}};
      }
    }
    if (item.front() == 'N') {
      if (auto n = ParseInt(rest)) {
        if (*n < 0 || *n > 127)
          return {Item::Invalid, 0, "note number " + std::to_string(*n) + " is outside 0..127"};
        return {Item::Note, *n, {}};
      }
    }
    return ReadNoteName(item);
  }

  // A note name with an optional octave ("C", "C#", "C#5", "B-10").
  Item ReadNoteName(std::string_view item) {
    std::string s(item);
    // Gives "C" and "C#" the carried octave, and also guarantees the second character that the
    // next line reads.
    if (s.size() == 1 || !IsDigit(s.back())) s += std::to_string(octave_);
    const size_t nameLength = IsDigit(s[1]) ? 1 : 2;
    const std::string name = s.substr(0, nameLength);
    const std::optional<int> semitone = NoteNameSemitone(name);
    if (!semitone) return {Item::Invalid, 0, "unknown note name '" + name + "'"};
    const std::optional<int> octave = ParseInt(std::string_view(s).substr(nameLength));
    if (!octave || *octave < kOctaveRange.min || *octave > kOctaveRange.max)
      return {Item::Invalid, 0, "octave of '" + s + "' is outside 0..10"};
    // The octave is carried on before the note is checked: "B-10" gives 10 * 12 + 10 = 130 and is
    // refused, yet later notes without an octave use 10.
    octave_ = *octave;
    const int note = *octave * 12 + *semitone;
    if (note > 127) return {Item::Invalid, 0, "note '" + s + "' is above MIDI note 127"};
    return {Item::Note, note, {}};
  }

  void Element(int index, std::string_view written) {
    const std::string e = Complete(written);
    const size_t first = e.find(';');
    const size_t second = first == std::string::npos ? first : e.find(';', first + 1);
    const std::string_view view(e);

    const int time = ParseInt(view.substr(0, first)).value_or(-1);
    // Carried even if the element is skipped further down, so a later element that omits its time
    // repeats this one.
    if (time >= 0) previousTime_ = time;
    if (time != 0) result_.tune.chord = false;

    const std::string_view itemText = first == std::string::npos
                                          ? std::string_view()
                                          : view.substr(first + 1, second - first - 1);
    const Item item = ReadItem(itemText);

    const int duration =
        second == std::string::npos ? -1 : ParseInt(view.substr(second + 1)).value_or(-1);
    // A written 0 does not replace the length in force: after "C4;24", "D4;0" also lasts 24 ticks.
    // The else branch makes sure a value exists before it is dereferenced below.
    if (duration > 0) {
      if (durationInForce_ && *durationInForce_ != duration) result_.tune.chord = false;
      durationInForce_ = duration;
    } else {
      DurationInForce();
    }

    std::string reason;
    if (time < 0)
      reason = "the time is not a whole number of ticks";
    else if (item.kind == Item::Invalid)
      reason = item.reason;
    else if (duration < 0)
      reason = "the duration is not a whole number of ticks, 0 or more";
    else if (*durationInForce_ < 0)
      reason = "the default duration is negative";
    else if (absoluteTime_ + time + *durationInForce_ > kMaxTuneTicks)
      reason = "the tune would last longer than " + std::to_string(kMaxTuneTicks) + " ticks";
    // Leaves before the time advances, so the next element starts from the last accepted one.
    if (!reason.empty()) {
      result_.skipped.push_back({index, std::string(written), std::move(reason)});
      return;
    }

    absoluteTime_ += time;
    if (item.kind == Item::Instrument)
      ChangeInstrument(item.value);
    else
      AddNote(item.value);
  }

  void ChangeInstrument(int instrument) {
    // With the percussion channel selected, notes pick the drums themselves.
    if (props_.Channel() == kPercussionChannel) return;
    // A percussion sound moves the following notes to the percussion channel; a melodic instrument
    // brings them back to the selected one.
    if (instrument >= kFirstPercussionSound) {
      channelInUse_ = kPercussionChannel;
      percussionSound_ = instrument;
    } else {
      channelInUse_ = props_.Channel();
    }
    result_.tune.events.push_back(
        {absoluteTime_, TuneEventKind::ProgramChange, channelInUse_, instrument, false});
  }

  void AddNote(int note) {
    // On a channel switched by the instrument, the written pitch is ignored and each note strikes
    // the current sound.
    const bool percussion =
        channelInUse_ == kPercussionChannel && props_.Channel() != kPercussionChannel;
    const int value = percussion ? percussionSound_ : note;
    auto& events = result_.tune.events;
    events.push_back({absoluteTime_, TuneEventKind::NoteOn, channelInUse_, value, percussion});
    events.push_back({absoluteTime_ + *durationInForce_, TuneEventKind::NoteOff, channelInUse_,
                      value, percussion});
  }

  const MidiProperties& props_;
  ParsedMusic result_;
  int previousTime_ = 0;
  std::optional<int> durationInForce_;
  int octave_;
  int channelInUse_;
  int percussionSound_;
  int64_t absoluteTime_ = 0;
};

}  // namespace

ParsedMusic ParseMusicString(std::string_view text, const MidiProperties& props) {
  return Parser(props).Run(text);
}

}  // namespace ovel::midi
