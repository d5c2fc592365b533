// Checks on the message pane: a line that appeared, and the lines so far. With
// `printed` they look only at PRINT lines, by their value ("> 5 <" is 5).
#pragma once

#include <string>
#include <vector>

#include "matchers.h"
#include "scenario.h"

namespace ovelcli::scenario {

// A line matching `m` has been shown (in a wait: since the wait began).
Check LineAppeared(TextMatcher m, bool printed);
// The lines so far are exactly `want`; with `inOrderOnly`, they include `want` in
// that order with any others between. `described` shows `want` in messages.
Check LinesSoFar(std::vector<TextMatcher> want, const std::string& described, bool printed,
                 bool inOrderOnly);

}  // namespace ovelcli::scenario
