// A kind that exists only in this test, added beside the built-in ones by one line: it
// shows in the palette with its caption, description and an icon drawn by its painter,
// is placed by a click, works on its net, is drawn, and goes through a project file and
// back. Nothing of the program knows it beforehand.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "circuit/component.h"
#include "circuit/nets.h"
#include "circuit/state_io.h"
#include "kinds/registry.h"
#include "project/project_file.h"
#include "render/paint_component.h"
#include "render/render.h"
#include "shell/main_window.h"
#include "shell/palette_widget.h"
#include "support/gui_helpers.h"

namespace {

using ovel::render::Surface;

// A code no other kind has.
constexpr auto kLampType = static_cast<ovel::OwnerType>(200);
constexpr int kLampItem = 90;

// A lamp on one input pin: lit while its net is driven high.
class TestLamp : public ovel::Component {
 public:
  static const ovel::KindInfo kKind;
  TestLamp() : Component(kKind) {}
  void Tick(ovel::TickContext& ctx) override {
    const ovel::DriverSummary s = ctx.nets.Gather(port(0));
    const uint8_t now = s.levelDrivers() > 0 && s.high ? 1 : 0;
    if (now != lit) {
      lit = now;
      Repaint();
    }
  }
  void DumpState(nlohmann::json& out) const override { out = {{"lit", lit}}; }
  uint8_t lit = 0;
  OVEL_COMPONENT_STATE(lit)
};

constexpr ovel::PinGroup kLampPins[] = {{"IN", 1, 0, 20, 58, 0, 0, ovel::PortKind::DIGITAL_IN, 0}};
constexpr ovel::PaletteItem kLampPalette[] = {{ovel::PaletteGroup::Output, kLampItem, "试验灯",
                                               kLampType, "H1", ovel::kNoPaletteIcon, -1, 0}};
const ovel::KindInfo TestLamp::kKind = {
    {"TSimuTestLamp", kLampType, 90, 40, 60, kLampPins, true, 0},
    kLampPalette,
    "试验灯：IN 脚为高电平时点亮",
    ovel::MakeComponent<TestLamp>,
};

void PaintTestLamp(Surface& s, const TestLamp& c) {
  s.SetPen({});
  s.SetBrush(ovel::render::Brush::Solid(c.lit ? 0xFFFFD700 : 0xFF404040));
  s.DrawEllipse({4, 4, 32, 32});
  s.DrawLine({20, 36}, {20, 58});
}

QImage Drawn(const ovel::Component& c) {
  QImage image(c.bodyWidth, c.bodyHeight, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  ovel::render::PaintComponent(p, c);
  return image;
}

}  // namespace

namespace ovelapp {

class AddedKindTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The one line a new kind needs, before any palette or circuit is made.
    QVERIFY(ovel::render::RegisterKind(TestLamp::kKind,
                                       ovel::render::PaintAs<TestLamp, PaintTestLamp>));
    // A second kind with the same codes is refused, and changes nothing.
    const size_t kinds = ovel::Kinds().size();
    QVERIFY(!ovel::RegisterKind(TestLamp::kKind));
    QCOMPARE(ovel::Kinds().size(), kinds);
  }

  void theKindIsOfferedPlacedDrawnSavedAndReadBack() {
    TFormOvelSimu w;
    testing::FinishStart(w);

    // In the palette, among the output parts, after the built-in ones.
    QToolButton* button = w.palette().itemButton(kLampItem);
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("试验灯"));
    QVERIFY(button->toolTip().contains(QStringLiteral("IN 脚为高电平时点亮")));
    QCOMPARE(button->parentWidget(), w.palette().itemButton(7)->parentWidget());  // LED0's
    const QImage icon = button->icon().pixmap(ovel::render::kPaletteIconSize).toImage();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.pixelColor(icon.width() / 2, icon.height() / 3).alpha() > 0);
    const ovel::PaletteItem* item = ovel::PaletteByItem(kLampItem);
    QVERIFY(item && item->slot >= 0);
    QCOMPARE(&ovel::PaletteBySlot(item->slot), item);

    // Placed by a click; a second click finds the slot taken.
    ovel::Component* lamp = testing::Place(w, kLampItem);
    QVERIFY(lamp && lamp->type() == kLampType);
    QCOMPARE(lamp->label, std::string("H1"));
    QVERIFY(!testing::Place(w, kLampItem));

    // Works on its net and is drawn as it is.
    ovel::Circuit& circuit = w.simulator().circuit();
    ovel::Component* vcc = testing::Place(w, 12);
    QVERIFY(vcc);
    circuit.Move(circuit.IndexOf(vcc), {200, 0});
    circuit.Connect({vcc, 0}, {lamp, 0});
    const QImage dark = Drawn(*lamp);
    w.simulator().Tick(0.01, 0.01);
    nlohmann::json state;
    lamp->DumpState(state);
    QCOMPARE(state["lit"].get<int>(), 1);
    QVERIFY(Drawn(*lamp) != dark);

    // Through a project file and back, wire and all.
    circuit.Move(circuit.IndexOf(lamp), {60, 120});
    const std::string xml = ovel::WriteProjectXml(circuit);
    ovel::LoadedProject loaded;
    ovel::ProjectError error;
    QVERIFY2(ovel::ParseProject(xml, "lamp.dps", loaded, error), error.message.c_str());
    QCOMPARE(loaded.circuit->size(), size_t{2});
    const ovel::Component& back = loaded.circuit->at(0);
    QVERIFY(back.type() == kLampType);
    QCOMPARE(back.x, 60);
    QCOMPARE(back.y, 120);
    QCOMPARE(back.label, std::string("H1"));
    QCOMPARE(loaded.circuit->slot(item->slot), &back);
    QCOMPARE(loaded.circuit->wires().size(), size_t{1});
  }
};

}  // namespace ovelapp

QTEST_MAIN(ovelapp::AddedKindTest)
#include "added_kind_test.moc"
