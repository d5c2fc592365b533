/*
 * Takes the spoken text of each word the simulator's TimeAnnouncement gives, in the same order.
 */
#include "time_words.h"

#include "clockwords/clock_words.h"

namespace timecall {

std::vector<std::string_view> TimeWords(ClockTime time) {
  std::vector<std::string_view> words;
  for (const ovel::ClockWord& word : ovel::TimeAnnouncement(time.hour, time.minute))
    words.push_back(word.spoken);
  return words;
}

}  // namespace timecall
