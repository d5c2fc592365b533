#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "time_words.h"

namespace timecall {

// What the command line asks for.
struct Options {
  bool silent = false;               // -silent or /silent in any case: announce once, no window
  bool printWords = false;           // --words: print the label text of one announcement and exit
  bool help = false;                 // --help or -h
  bool version = false;              // --version
  std::string language;              // --lang zh|en: the interface language ("" follows the locale)
  std::optional<ClockTime> time;     // --time HH:MM: announce this time instead of the clock's
  std::vector<std::string> ignored;  // arguments timecall does not know (Qt may know them)
  std::string error;                 // set when the command line cannot be used
};

// Reads the arguments that follow the program name.
Options ParseOptions(const std::vector<std::string>& args);

// "HH:MM" or "H:MM" with hour 0-23 and minute 0-59; nothing for anything else.
std::optional<ClockTime> ParseClockTime(std::string_view text);

// The help text, ending with a newline.
std::string UsageText();

}  // namespace timecall
