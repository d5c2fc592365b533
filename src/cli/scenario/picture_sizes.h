// Reference pictures of the size the project draws: the schematic's size follows from where
// its parts and wires lie, not from the run, so a reference of another size would fail every
// program. Checked before anything runs, where the runner can draw.
#pragma once

#include <string>
#include <vector>

#include "scenario.h"

namespace ovelcli::scenario {

// "FILE:LINE: picture 'x.png' is 200x100 pixels, the project draws 640x480" for each
// picture step whose reference has another size; empty when all fit (or nothing can draw).
std::vector<std::string> MisfitPictures(const std::vector<Scenario>& scenarios);

}  // namespace ovelcli::scenario
