// The two-click wiring gesture, run by the library's editor.
#pragma once

#include "edit/wiring.h"

namespace ovelapp {

using ovel::edit::WiringGesture;
using ovel::edit::WiringOutcome;

}  // namespace ovelapp
