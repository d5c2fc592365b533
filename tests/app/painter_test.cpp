// The drawing dispatch: painters by class, the default painter, and the potentiometer's
// refresh that accompanies its drawing.
#include <QImage>
#include <QTest>

#include "circuit/circuit.h"
#include "circuit/input_devices.h"
#include "kinds/factory.h"
#include "schematic/default_painter.h"
#include "schematic/painter_registry.h"
#include "shell/fonts.h"

using namespace ovelapp;

namespace {

const ovel::Component* g_painted = nullptr;
QTransform g_transform;
void RecordingPainter(QPainter& p, const ovel::Component& c) {
  g_painted = &c;
  g_transform = p.transform();
}

QImage Canvas() {
  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

}  // namespace

class PainterTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void classesWithoutPainterGetTheDefault() {
    for (const ovel::KindSpec& k : ovel::kCatalogue) QVERIFY(PainterFor(k.ownerType) != nullptr);
    Painter& entry = PainterTable()[static_cast<size_t>(ovel::OwnerType::VoMeter)];
    const Painter registered = entry;
    entry = nullptr;
    QVERIFY(PainterFor(ovel::OwnerType::VoMeter) == &PaintDefault);
    entry = registered;
  }

  void registeredPainterIsCalledInBodyCoordinates() {
    ovel::Circuit c(ovel::CreateComponent);
    ovel::Component& gate = c.Create(*ovel::PaletteByItem(27));
    gate.x = 120;
    gate.y = 45;
    const Painter before = PainterFor(ovel::OwnerType::NOTGate);
    RegisterPainter(ovel::OwnerType::NOTGate, &RecordingPainter);
    QImage img = Canvas();
    QPainter p(&img);
    gate.needsRepaint = true;
    PaintComponent(p, gate);
    QCOMPARE(g_painted, &gate);
    QCOMPARE(g_transform.map(QPoint(0, 0)), QPoint(120, 45));
    QVERIFY(!gate.needsRepaint);
    QCOMPARE(p.transform(), QTransform());  // the dispatch leaves the painter as it was
    RegisterPainter(ovel::OwnerType::NOTGate, before);
  }

  void defaultPainterDrawsOutlinePinsAndLabel() {
    ovel::Circuit c(ovel::CreateComponent);
    ovel::Component& led = c.Create(*ovel::PaletteByItem(7));
    QImage img = Canvas();
    {
      QPainter p(&img);
      PaintDefault(p, led);  // the body is at (0, 0)
    }
    const QColor grey(0x80, 0x80, 0x80);
    QCOMPARE(img.pixelColor(30, 0), grey);            // top edge of the 62 x 138 outline
    QCOMPARE(img.pixelColor(61, 70), grey);           // right edge
    QCOMPARE(img.pixelColor(24 - 2, 126 - 2), grey);  // inside the marker of the pin (24, 126)
    QCOMPARE(img.pixelColor(24 + 3, 126 + 3), QColor(Qt::white));
    bool labelInk = false;  // "LED0" near the top left
    for (int y = 3; y < 20; ++y)
      for (int x = 3; x < 40; ++x) labelInk |= img.pixelColor(x, y).lightness() < 100;
    QVERIFY(labelInk);
  }

  void drawingThePotentiometerRefreshesItsWiper() {
    ovel::Circuit c(ovel::CreateComponent);
    auto& pot = static_cast<ovel::TSimuResistance&>(c.Create(*ovel::PaletteByItem(6)));
    pot.position = 0.75;  // moved without the device's own call
    QCOMPARE(pot.port(0).analog, 0.0);
    QImage img = Canvas();
    QPainter p(&img);
    PaintComponent(p, pot);
    QCOMPARE(pot.port(0).analog, 0.75);
  }
};

QTEST_MAIN(PainterTest)
#include "painter_test.moc"
