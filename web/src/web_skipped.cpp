// The lines of the program pane's text that the board will skip, with their reasons in
// both languages, from the library's analysis (the desktop program's program pane marks
// the same lines).
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "basic/skipped_lines.h"

namespace {

std::string& ReplyText() {
  static std::string reply;
  return reply;
}

std::string Text(std::string_view s) {
  return std::string(s);
}

}  // namespace

extern "C" {

// [{row, code, en, zh}], row counted from 0 as the pane's lines are.
EMSCRIPTEN_KEEPALIVE const char* ovel_skipped_lines(const char* text) {
  nlohmann::json all = nlohmann::json::array();
  for (const ovel::SkippedLine& s : ovel::FindSkippedLines(text ? text : "")) {
    const ovel::SkipReasonTexts& t = ovel::SkipReasonText(s.reason);
    all.push_back({{"row", s.line - 1},
                   {"code", Text(t.code)},
                   {"en", Text(t.english)},
                   {"zh", Text(t.chinese)}});
  }
  ReplyText() = all.dump();
  return ReplyText().c_str();
}

}  // extern "C"
