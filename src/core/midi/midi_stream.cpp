#include "midi/midi_stream.h"

#include <algorithm>

namespace ovel::midi {
namespace {

constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kPitchBend = 0xE0;
constexpr int kPitchBendCentre = 8192;
constexpr int kMaxGlideSteps = 8191;

// Percussion sounds 128…174 are the General MIDI keys 35…81.
constexpr int kPercussionKeyOffset = 93;
constexpr uint32_t kFirstPercussionKey = 35;
constexpr uint32_t kLastPercussionKey = 81;

uint8_t Data(int v) {
  return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

uint8_t PercussionKey(int sound) {
  // The difference is taken as unsigned, so a value below 93 wraps to a large
  // key and ends at the highest percussion key.
  const uint32_t key = static_cast<uint32_t>(sound - kPercussionKeyOffset);
  return static_cast<uint8_t>(std::clamp(key, kFirstPercussionKey, kLastPercussionKey));
}

class StreamWriter {
 public:
  StreamWriter(const Tune& tune, const MidiProperties& props) : tune_(tune), props_(props) {}

  std::vector<StreamEvent> Run() {
    SetUpControllers();
    if (tune_.events.empty() || tune_.events.front().kind != TuneEventKind::ProgramChange)
      Add(0, kProgramChange | tune_.channelInUse, Data(props_.Instrument()));
    int64_t previous = 0;
    bool firstNoteOff = true;
    for (const TuneEvent& e : tune_.events) {
      auto delta = static_cast<uint32_t>(e.time - previous);
      previous = e.time;
      switch (e.kind) {
        case TuneEventKind::ProgramChange:
          Add(delta, kProgramChange | e.channel, Data(e.value));
          break;
        case TuneEventKind::NoteOn:
          AddNote(delta, e, 127);
          break;
        case TuneEventKind::NoteOff:
          if (firstNoteOff && props_.PitchBend() != 0 && tune_.chord)
            delta = Glide(delta, e.channel);
          firstNoteOff = false;
          AddNote(delta, e, 0);
          break;
      }
    }
    return std::move(out_);
  }

 private:
  void Add(uint32_t delta, int status, uint8_t data1, uint8_t data2 = 0) {
    if (out_.size() >= kMaxStreamEvents) return;
    out_.push_back({delta, static_cast<uint8_t>(status), data1, data2});
  }

  void Controller(int channel, uint8_t controller, int value) {
    Add(0, kControlChange | channel, controller, Data(value));
  }

  void SetUpControllers() {
    const int ch = tune_.channelInUse;
    const int perc = kPercussionChannel;
    Controller(ch, 121, 0);  // reset all controllers
    Controller(perc, 121, 0);
    Controller(ch, 100, 0);  // registered parameter 0: pitch-bend range
    Controller(ch, 101, 0);
    Controller(ch, 6, 12);     // twelve semitones, so a glide can span an octave
    Controller(ch, 100, 127);  // deselect, so stray data entries change nothing
    Controller(ch, 101, 127);
    const int pan = 64 + props_.Pan() * 63 / 100;
    Controller(ch, 10, pan);
    Controller(perc, 10, pan);
    Controller(ch, 1, props_.Modulation() * 127 / 100);
    const int volume = props_.Volume() * 127 / 100;
    Controller(ch, 7, volume);
    Controller(perc, 7, volume);
    Controller(ch, 64, props_.Sustain() ? 127 : 0);
    Controller(ch, 91, props_.Reverb() * 127 / 100);
    Controller(ch, 93, props_.Chorus() * 127 / 100);
  }

  void AddNote(uint32_t delta, const TuneEvent& e, uint8_t velocity) {
    if (e.percussion)
      Add(delta, kNoteOn | kPercussionChannel, PercussionKey(e.value), velocity);
    else
      Add(delta, kNoteOn | e.channel, Data(e.value), velocity);
  }

  // Bends the pitch during the note that ends `delta` ticks after the previous
  // event, and returns the delta left for its note-off. The glide lies inside
  // the note, so the note-off and everything after it keep their times.
  uint32_t Glide(uint32_t delta, int channel) {
    if (delta == 0 || props_.PBDuration() == 0 || props_.PBDelay() == 100) return delta;
    const int64_t d = delta;
    const int64_t start = d * props_.PBDelay() / 100;
    const int64_t steps = (d - start) * props_.PBDuration() / 100;
    if (steps == 0 || steps > kMaxGlideSteps) return delta;
    const int64_t increment = props_.PitchBend() * 8191 / 120 / steps;
    for (int64_t k = 1; k <= steps; ++k) {
      const auto value = static_cast<int>(kPitchBendCentre + k * increment);
      Add(k == 1 ? static_cast<uint32_t>(start + 1) : 1, kPitchBend | channel,
          static_cast<uint8_t>(value & 0x7F), static_cast<uint8_t>((value >> 7) & 0x7F));
    }
    return static_cast<uint32_t>(d - start - steps);
  }

  const Tune& tune_;
  const MidiProperties& props_;
  std::vector<StreamEvent> out_;
};

}  // namespace

std::vector<StreamEvent> BuildStream(const Tune& tune, const MidiProperties& props) {
  return StreamWriter(tune, props).Run();
}

int64_t StreamTicks(const std::vector<StreamEvent>& stream) {
  int64_t ticks = 0;
  for (const StreamEvent& e : stream) ticks += e.delta;
  return ticks;
}

}  // namespace ovel::midi
