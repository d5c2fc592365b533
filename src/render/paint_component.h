// The drawing of one component body on any surface: picks the component's painter by
// its owner type. Reads state only.
#pragma once

#include "render/surface/surface.h"

#include "circuit/catalogue.h"

namespace ovel {
class Component;
struct KindInfo;
}  // namespace ovel

namespace ovel::render {

// Draws one kind's body.
using Painter = void (*)(Surface&, const Component&);

// A painter for a class T from a function that takes the class itself.
template <typename T, void (*Paint)(Surface&, const T&)>
void PaintAs(Surface& s, const Component& c) {
  Paint(s, static_cast<const T&>(c));
}

// A built-in kind's painter, made known as the kind is: written once, on the line after the
// painter, at the start of the line and inside namespace ovel::render. The build collects
// these lines into the painters' list (paint_component.cpp), so a new painter needs no line
// in any other file.
struct BuiltinPainter {
  const KindInfo* kind;
  Painter paint;
};
#define OVEL_BUILTIN_PAINTER(Class, paintFunction)                          \
  ::ovel::render::BuiltinPainter OvelBuiltinPainter_##Class() {             \
    return {&Class::kKind, &::ovel::render::PaintAs<Class, paintFunction>}; \
  }

// Whether the kind of this owner type code has a painter.
bool HasPainter(OwnerType type);

// Adds a kind beside the built-in ones together with its painter: the one line a kind
// from outside the built-in list needs (see ovel::RegisterKind for when to call it).
// False, and nothing added, when the kind clashes with one already known.
bool RegisterKind(const KindInfo& kind, Painter paint);

// Paints the component's body in body-local coordinates: (0, 0) is the body's top-left
// corner, the caller translates. The surface's state is the same afterwards as before;
// the body is drawn crisp (no antialiasing).
void PaintComponent(Surface& s, const Component& component);

// How far a body's drawing may reach beyond its body rectangle (0, 0, bodyWidth,
// bodyHeight) on each side: the panel frames start at -1, and text set in a substitute
// font may run past the right edge (the keypad's and the MCU's pin names end close to
// their bodies' right edges).
inline constexpr int kPaintOverhang = 8;

// The potentiometer's slider centre (y offset from the body's top) for a slider
// position from 0.0 (lower track end) to 1.0 (upper track end); positions outside
// that range are clamped and NaN counts as 0. The wiper arrow is drawn at this height.
int PotentiometerSliderCentreY(double position);

}  // namespace ovel::render
