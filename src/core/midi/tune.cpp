/*
 * Picks the channel a tune starts on and puts its events in playing order.
 */
#include "midi/tune.h"

#include <algorithm>

namespace ovel::midi {

int StartChannel(const MidiProperties& props) {
  if (props.Instrument() >= kFirstPercussionSound || props.Channel() == kPercussionChannel)
    return kPercussionChannel;
  return props.Channel();
}

void SortTuneEvents(std::vector<TuneEvent>& events) {
  std::stable_sort(events.begin(), events.end(), [](const TuneEvent& a, const TuneEvent& b) {
    if (a.time != b.time) return a.time < b.time;
    // The enum values rank the kinds: on one tick NoteOff (1) sorts before NoteOn (2).
    return static_cast<int>(a.kind) < static_cast<int>(b.kind);
  });
}

}  // namespace ovel::midi
