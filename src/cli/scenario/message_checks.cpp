#include "message_checks.h"

#include <algorithm>
#include <string_view>

namespace ovelcli::scenario {
namespace {

// What a pane line contributes: the line itself, or with `printed` the value of a
// PRINT line (false for any other line).
bool LineText(const std::string& line, bool printed, std::string_view& text) {
  text = line;
  if (!printed) return true;
  if (line.size() < 4 || !line.starts_with("> ") || !line.ends_with(" <")) return false;
  text = text.substr(2, text.size() - 4);
  return true;
}

// The pane's lines by number since it was last cleared; the pane keeps only its last
// lines, so the first numbers may be gone.
struct Pane {
  explicit Pane(const Session& s)
      : lines(s.run.messages()), first(s.run.firstKeptMessage()), end(s.run.messageCount()) {}
  const std::string& operator[](size_t i) const { return lines[i - first]; }
  const std::vector<std::string>& lines;
  size_t first, end;
};

std::vector<std::string> PaneLines(const Session& s, bool printed, size_t from) {
  const Pane pane(s);
  std::vector<std::string> out;
  std::string_view text;
  for (size_t i = std::max(from, pane.first); i < pane.end; ++i)
    if (LineText(pane[i], printed, text)) out.emplace_back(text);
  return out;
}

// The cursor of the check being evaluated, started again when a new run has
// cleared the pane.
CheckContext::PaneCursor& FreshCursor(CheckContext& ctx) {
  CheckContext::PaneCursor& c = ctx.Cursor();
  if (c.read > ctx.session.run.messageCount()) c = {};
  return c;
}

}  // namespace

Check LineAppeared(TextMatcher m, bool printed) {
  const std::string what = (printed ? "a PRINT of " : "a message line ") + m.Describe();
  return {what, [m, printed](CheckContext& ctx, std::string& found) {
            const Pane pane(ctx.session);
            CheckContext::PaneCursor& c = FreshCursor(ctx);
            std::string_view text;
            for (size_t i = std::max({c.read, ctx.firstMessage, pane.first});
                 i < pane.end && !c.matched; ++i)
              if (LineText(pane[i], printed, text) && m.Matches(text)) c.matched = 1;
            c.read = pane.end;
            if (c.matched || !ctx.describe) return c.matched != 0;
            found = std::string(ctx.firstMessage > 0 ? "new " : "") +
                    (printed ? "PRINT values " : "lines ") +
                    QuotedList(PaneLines(ctx.session, printed, ctx.firstMessage));
            return false;
          }};
}

Check LinesSoFar(std::vector<TextMatcher> want, const std::string& described, bool printed,
                 bool inOrderOnly) {
  const std::string what = printed       ? "PRINT values "
                           : inOrderOnly ? "message lines including "
                                         : "message lines ";
  return {what + described, [want, printed, inOrderOnly](CheckContext& ctx, std::string& found) {
            const Pane pane(ctx.session);
            std::string_view text;
            bool holds = true;
            if (inOrderOnly) {
              CheckContext::PaneCursor& c = FreshCursor(ctx);
              for (c.read = std::max(c.read, pane.first);
                   c.read < pane.end && c.matched < want.size(); ++c.read)
                if (LineText(pane[c.read], printed, text) && want[c.matched].Matches(text))
                  ++c.matched;
              holds = c.matched == want.size();
            } else {
              // Stops at the first line that differs, so a wait does not reread them all. A
              // pane that has dropped lines holds more than any list a scenario writes.
              size_t k = 0;
              holds = pane.first == 0;
              for (size_t i = 0; i < pane.end && holds; ++i)
                if (LineText(pane[i], printed, text))
                  holds = k < want.size() && want[k++].Matches(text);
              holds = holds && k == want.size();
            }
            if (!holds && ctx.describe) found = QuotedList(PaneLines(ctx.session, printed, 0));
            return holds;
          }};
}

}  // namespace ovelcli::scenario
