/*
 * Looks a note name up by exact comparison in a fixed table, so lower-case letters or a name with
 * its octave attached find nothing.
 */
#include "midi/note_names.h"

#include <array>

namespace ovel::midi {
namespace {

struct NoteName {
  std::string_view name;
  int semitone;
};

// Two spellings of one key share a semitone: "C#" and "D-" are both 1.
constexpr std::array<NoteName, 22> kNoteNames = {{
    {"C", 0},  {"C+", 1}, {"C#", 1},  {"D", 2},   {"D-", 1}, {"D+", 3},  {"D#", 3}, {"E", 4},
    {"E-", 3}, {"F", 5},  {"F+", 6},  {"F#", 6},  {"G", 7},  {"G-", 6},  {"G+", 8}, {"G#", 8},
    {"A", 9},  {"A-", 8}, {"A+", 10}, {"A#", 10}, {"B", 11}, {"B-", 10},
}};

}  // namespace

std::optional<int> NoteNameSemitone(std::string_view name) {
  for (const NoteName& n : kNoteNames)
    if (n.name == name) return n.semitone;
  return std::nullopt;
}

}  // namespace ovel::midi
