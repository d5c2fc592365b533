#include "sim/message_feed.h"

#include <algorithm>
#include <string>

namespace ovel {

bool MessageFeed::MustRebuild(const RunControl& run) const {
  const size_t count = run.messageCount();
  // A cleared pane, a moment of the past with fewer lines, lines dropped before this view
  // saw them, or a view that would outgrow its limit.
  return clears_ != run.messageClears() || count < shownEnd_ ||
         shownEnd_ < run.firstKeptMessage() || count - shownFrom_ > limit_;
}

bool MessageFeed::HasNews(const RunControl& run) const {
  return MustRebuild(run) || run.messageCount() != shownEnd_;
}

MessageFeed::Update MessageFeed::Take(const RunControl& run) {
  Update u;
  const size_t count = run.messageCount();
  const size_t first = run.firstKeptMessage();
  size_t from = shownEnd_;
  if (MustRebuild(run)) {
    u.rebuild = true;
    // Half the limit after a rebuild leaves room for as many lines before the next one.
    from = std::max(first, count > limit_ / 2 ? count - limit_ / 2 : size_t{0});
    u.dropped = from;
    clears_ = run.messageClears();
    shownFrom_ = from;
  }
  const std::vector<std::string>& kept = run.messages();
  u.lines.reserve(count - from);
  for (size_t n = from; n < count; ++n) u.lines.emplace_back(kept[n - first]);
  shownEnd_ = count;
  return u;
}

std::string MessageFeed::DroppedText(uint64_t dropped) {
  return "……（前面 " + std::to_string(dropped) + " 行未显示）";
}

}  // namespace ovel
