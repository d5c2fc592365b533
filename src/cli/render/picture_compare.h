// Comparing the schematic as it stands with a reference picture, for the picture steps
// of scenario files.
#pragma once

#include <string>

#include "../session.h"

namespace ovelcli {

// A pixel differs when one of its red, green and blue values differs by more than this.
inline constexpr int kPixelSlack = 8;

// True when at most `tolerance` percent of the pixels differ from the reference (a size
// difference counts the pixels outside either picture); otherwise false with the share in
// `found` and, when `difference` is not empty, a PNG there: the reference faded, with the
// differing pixels in red.
bool CompareSchematic(Session& s, const std::string& reference, double tolerance,
                      const std::string& difference, std::string& found);

}  // namespace ovelcli
