/*
 * Turns the command line into an Options value, with strict parsing for the time of day.
 * ParseOptions walks the arguments once from left to right and stops at the first error, so later
 * switches are then left unread. Unknown arguments are collected instead of refused, and a
 * repeated --lang or --time replaces the earlier value.
 */
#include "options.h"

#include <algorithm>
#include <cctype>

namespace timecall {

namespace {

// The silent switch may start with '-' or '/' and is matched without regard to case, so that
// "-silent", "/SILENT" and "-Silent" all work, as scheduled tasks tend to spell it either way.
bool IsSilentSwitch(std::string_view arg) {
  constexpr std::string_view kName = "silent";
  // The length test comes first, so an empty argument never reaches arg[0]. It also rejects
  // "--silent", which is one character too long.
  if (arg.size() != kName.size() + 1 || (arg[0] != '-' && arg[0] != '/')) return false;
  return std::equal(kName.begin(), kName.end(), arg.begin() + 1, [](char want, char got) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the cast.
    return want == std::tolower(static_cast<unsigned char>(got));
  });
}

std::optional<int> ParseNumber(std::string_view digits, int max) {
  // Two digits at most keep the value below 100, so it cannot overflow. Signs and spaces fail the
  // digit test below.
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ClockTime> ParseClockTime(std::string_view text) {
  const auto colon = text.find(':');
  // Exactly two characters must follow the first colon: "9:05" has 4 - 1 - 1 = 2 and passes, while
  // "14:5" has 1 and is refused.
  if (colon == std::string_view::npos || text.size() - colon - 1 != 2) return std::nullopt;
  const auto hour = ParseNumber(text.substr(0, colon), 23);
  const auto minute = ParseNumber(text.substr(colon + 1), 59);
  if (!hour || !minute) return std::nullopt;
  return ClockTime{*hour, *minute};
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (IsSilentSwitch(arg)) {
      options.silent = true;
    } else if (arg == "--words") {
      options.printWords = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--lang" || arg.starts_with("--lang=")) {
      if (arg == "--lang" && i + 1 == args.size()) {
        options.error = "--lang needs a language, zh or en";
        break;
      }
      // The separate form consumes the next argument whatever it looks like, so "--lang --help"
      // reports a bad language and does not ask for help. The check above guarantees that
      // args[++i] exists.
      options.language =
          arg == "--lang" ? args[++i] : arg.substr(std::string_view("--lang=").size());
      if (options.language != "zh" && options.language != "en")
        options.error = "--lang wants zh or en, not '" + options.language + "'";
    } else if (arg == "--time" || arg.starts_with("--time=")) {
      std::string value;
      if (arg == "--time") {
        if (i + 1 == args.size()) {
          options.error = "--time needs a time of day, like --time 14:05";
          break;
        }
        value = args[++i];
      } else {
        value = arg.substr(std::string_view("--time=").size());
      }
      // A failed parse leaves the time empty, and the error set below ends the loop.
      options.time = ParseClockTime(value);
      if (!options.time) {
        options.error =
            "--time wants HH:MM with hours 00-23 and minutes 00-59, not '" + value + "'";
      }
    } else {
      // The value of an unknown option counts as its own argument: "-platform offscreen" adds two
      // entries.
      options.ignored.push_back(arg);
    }
  }
  return options;
}

std::string UsageText() {
  return "usage: timecall [-silent | /silent] [--time HH:MM] [--words] [--lang zh|en]\n"
         "  (no switch)   show the window; the button 报时 speaks the time\n"
         "  -silent       speak the time once without a window, then exit\n"
         "  --time HH:MM  announce this time instead of the clock's\n"
         "  --words       print the words of one announcement (as the window shows them)\n"
         "                and exit, without sound\n"
         "  --lang zh|en  the window's language (default: English for English locales,\n"
         "                Chinese otherwise)\n"
         "  --version     print the version and exit\n"
         "The words are played from XZ.wav, 上午.wav, 下午.wav, 拾.wav, 两.wav, 点.wav, 分.wav,\n"
         "整.wav and 0.wav ... 9.wav in the program's folder (installed: "
         "../share/ovelsimu/timecall);\n"
         "a missing file is skipped.\n";
}

}  // namespace timecall
