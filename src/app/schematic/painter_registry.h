// The drawing dispatch: one painter per component class, looked up by owner type.
// A painter draws in body-local coordinates (the body's top-left corner is (0, 0))
// and only reads the component. A class's painter registers itself from its own file:
//
//   namespace { const ovelapp::PainterRegistrar kMotor(ovel::OwnerType::Motor, &PaintMotor); }
//
// Classes without a painter of their own get the default one.
#pragma once

#include <QPainter>

#include "circuit/catalogue.h"
#include "circuit/component.h"

namespace ovelapp {

using Painter = void (*)(QPainter&, const ovel::Component&);

void RegisterPainter(ovel::OwnerType type, Painter painter);
Painter PainterFor(ovel::OwnerType type);

struct PainterRegistrar {
  PainterRegistrar(ovel::OwnerType type, Painter painter) { RegisterPainter(type, painter); }
};

// Draws one body: translates to its corner, calls its class's painter, and after a
// potentiometer refreshes its wiper from the slider (the one model write that
// accompanies drawing). Clears the component's repaint request.
void PaintComponent(QPainter& p, ovel::Component& c);

}  // namespace ovelapp
