// How a wire is drawn (render/wire_route.h), under the names the canvas uses.
#pragma once

#include "render/wire_route.h"

namespace ovelapp {

using ovel::render::DistanceToSegment;
using ovel::render::RoutedWire;
using ovel::render::RouteWire;
using ovel::render::SegmentAt;
using ovel::render::WireAnchors;

}  // namespace ovelapp
