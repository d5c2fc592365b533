// Painting reads the circuit and writes nothing: a picture of the circuit leaves the
// repaint requests for the canvas and the potentiometer's wiper as they were, and the
// circuit's drawing puts each body at its corner.
#include <QImage>
#include <QTest>

#include "circuit/circuit.h"
#include "circuit/input_devices.h"
#include "export/schematic_picture.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "render/render.h"
#include "schematic/circuit_painting.h"
#include "shell/fonts.h"

using namespace ovelapp;

namespace {

QImage Canvas() {
  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

}  // namespace

class PainterTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    ovel::render::InitRender();
  }

  void aPictureLeavesRepaintRequestsAndTheWiperAlone() {
    ovel::Circuit c(ovel::CreateComponent);
    ovel::Component& gate = c.Create(*ovel::PaletteByItem(27));
    auto& pot = static_cast<ovel::TSimuResistance&>(c.Create(*ovel::PaletteByItem(6)));
    pot.position = 0.75;  // moved without the device's own call
    gate.needsRepaint = true;
    pot.needsRepaint = true;
    SchematicImage(c);
    QImage img = Canvas();
    QPainter p(&img);
    PaintCircuit(p, c, QRect(0, 0, 400, 400));
    QVERIFY(gate.needsRepaint);
    QVERIFY(pot.needsRepaint);
    QCOMPARE(pot.port(0).analog, 0.0);
  }

  void theCircuitDrawsEachBodyAtItsCorner() {
    ovel::Circuit c(ovel::CreateComponent);
    ovel::Component& gate = c.Create(*ovel::PaletteByItem(27));
    gate.x = 120;
    gate.y = 45;
    QImage viaCircuit = Canvas(), direct = Canvas();
    {
      QPainter p(&viaCircuit);
      PaintCircuit(p, c, viaCircuit.rect());
    }
    {
      QPainter p(&direct);
      p.translate(120, 45);
      ovel::render::PaintComponent(p, gate);
    }
    QCOMPARE(viaCircuit, direct);
    QVERIFY(viaCircuit != Canvas());
  }
};

QTEST_MAIN(PainterTest)
#include "painter_test.moc"
