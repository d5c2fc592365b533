// The drawing dispatch: one painter per component class, looked up by owner type.
// A painter draws in body-local coordinates (the body's top-left corner is (0, 0))
// and only reads the component. A class's painter registers itself from its own file:
//
//   namespace { const ovelapp::PainterRegistrar kMotor(ovel::OwnerType::Motor, &PaintMotor); }
//
// Classes without a painter of their own get the default one.
#pragma once

#include <QPainter>
#include <array>

#include "circuit/catalogue.h"
#include "circuit/component.h"

namespace ovelapp {

using Painter = void (*)(QPainter&, const ovel::Component&);

// The table, one entry per owner type. Kept in the header so that a library of
// painters can fill it without linking against the program.
inline std::array<Painter, ovel::kKindCount>& PainterTable() {
  static std::array<Painter, ovel::kKindCount> table{};
  return table;
}

inline void RegisterPainter(ovel::OwnerType type, Painter painter) {
  PainterTable()[static_cast<size_t>(type)] = painter;
}

// The class's registered painter, or the default one.
Painter PainterFor(ovel::OwnerType type);

struct PainterRegistrar {
  PainterRegistrar(ovel::OwnerType type, Painter painter) { RegisterPainter(type, painter); }
};

// Draws one body: translates to its corner, calls its class's painter, then tells the
// component it was drawn (a potentiometer refreshes its wiper from the slider, the one
// model write that accompanies drawing). Clears the component's repaint request.
void PaintComponent(QPainter& p, ovel::Component& c);

}  // namespace ovelapp
