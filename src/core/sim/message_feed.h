// How a view shows the run's message lines: the kept tail only, one mark where earlier lines
// were dropped, and new lines in batches. The run control keeps a bounded tail of its own; a
// view keeps a smaller one, so that a program printing in a loop costs neither the view's
// memory nor the time of laying out a pane that grows without end. Every view (the desktop
// pane, the web page) takes its updates from one of these, as often as it draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "sim/run_control.h"

namespace ovel {

class MessageFeed {
 public:
  // A view shows at most `limit` lines (besides the mark).
  static constexpr size_t kShownLines = 5000;
  explicit MessageFeed(size_t limit = kShownLines) : limit_(limit < 2 ? 2 : limit) {}

  struct Update {
    // The view empties itself first, then shows the mark (when dropped > 0) and the lines.
    bool rebuild = false;
    // With rebuild: how many lines of the run came before the first line shown.
    uint64_t dropped = 0;
    // Lines to append, oldest first; they stay valid until the run control's next change.
    std::vector<std::string_view> lines;
    bool empty() const { return !rebuild && lines.empty(); }
  };

  // What the view must do to show the run's lines as they stand now. When the view would
  // grow past its limit it is rebuilt with the latest half of it, so that the cost of a line
  // stays constant on average; a rewound or cleared pane is rebuilt as well.
  Update Take(const RunControl& run);
  // The view was emptied or filled by someone else: the next Take rebuilds it.
  void Forget() { clears_ = kNone; }
  // Whether Take would give anything.
  bool HasNews(const RunControl& run) const;

  // The mark's text in Chinese, for views without translations of their own.
  static std::string DroppedText(uint64_t dropped);

 private:
  static constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();
  bool MustRebuild(const RunControl& run) const;

  size_t limit_;
  uint64_t clears_ = kNone;  // the run's clears when the view was last rebuilt
  size_t shownFrom_ = 0;     // line number of the first line shown
  size_t shownEnd_ = 0;      // one past the last line shown
};

}  // namespace ovel
