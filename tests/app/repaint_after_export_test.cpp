// A picture of the schematic taken while a run changes the bodies leaves the canvas's
// repaint requests alone: the next frame still repaints the changed body.
#include <QEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>

#include "circuit/input_devices.h"
#include "export/schematic_picture.h"
#include "schematic/canvas.h"
#include "schematic/circuit_painting.h"
#include "shell/main_window.h"
#include "support/gui_helpers.h"
#include "support/window_test.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

constexpr int kPotItem = 6;

// Collects the regions the viewport paints.
class PaintRecorder : public QObject {
 public:
  QRegion painted;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return QObject::eventFilter(watched, e);
  }
};

}  // namespace

class RepaintAfterExportTest : public WindowTest {
  Q_OBJECT

 private slots:
  void theCanvasRepaintsABodyChangedBeforeAnExport_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("png") << "png";
    QTest::newRow("svg") << "svg";
  }
  void theCanvasRepaintsABodyChangedBeforeAnExport() {
    QFETCH(QString, format);
    auto* pot = static_cast<ovel::TSimuResistance*>(Place(*window_, kPotItem));
    QVERIFY(pot);
    QTest::qWait(3 * SchematicCanvas::kFrameMs);
    PaintRecorder recorder;
    canvas().viewport()->installEventFilter(&recorder);

    // The slider moves (as a scenario or the hand moves it while the program runs), and a
    // picture is written before the next frame.
    pot->SetPosition(0.75);
    QTemporaryDir dir;
    QString error;
    QVERIFY(WriteSchematicPicture(circuit(), dir.filePath("s." + format),
                                  *PictureFormatFor("s." + format), 1.0, error));
    canvas().RepaintPendingNextFrame();

    const QPoint bodyCentre = canvas().ToClient(BodyRect(*pot)).center();
    QVERIFY(QTest::qWaitFor([&] { return recorder.painted.contains(bodyCentre); }, 2000));
    QVERIFY(!pot->needsRepaint);
  }
};

QTEST_MAIN(RepaintAfterExportTest)
#include "repaint_after_export_test.moc"
