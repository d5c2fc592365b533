// Note names of music strings: the seven letters, each with "+"/"#" for sharp
// and "-" for flat where the generator knows it (22 names in all).
#pragma once

#include <optional>
#include <string_view>

namespace ovel::midi {

// Semitones above C of an upper-case note name ("C#" -> 1, "B-" -> 10);
// nothing for a name the generator does not know ("H", "C-", "E#").
std::optional<int> NoteNameSemitone(std::string_view name);

}  // namespace ovel::midi
