// Pictures of the schematic: the PNG is the canvas's own drawing at 100 %, whether made
// in the program or by `ovelsimu-cli render`, cropped to the circuit; the SVG is real
// vector XML; the scale and bad output paths behave.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

#include "export/picture_export.h"
#include "export/schematic_picture.h"
#include "project/project_file.h"
#include "schematic/canvas.h"
#include "shell/fonts.h"
#include "sim/simulator.h"

using namespace ovelapp;

namespace {

const QString kSourceDir = QStringLiteral(OVEL_SOURCE_DIR);

bool Load(ovel::Simulator& sim, const QString& project) {
  ovel::LoadedProject loaded;
  ovel::ProjectError error;
  if (!ovel::ReadProjectFile((kSourceDir + "/examples/" + project).toStdString(), loaded, error))
    return false;
  sim.ReplaceCircuit(std::move(loaded.circuit));
  return true;
}

// What the canvas paints of the picture's area: the canvas scrolled as far towards the
// area's corner as it goes (not past its origin), the rest cut off the drawing.
QImage CanvasDrawing(ovel::Simulator& sim) {
  SchematicCanvas canvas(sim);
  const QRect area = PictureRect(sim.circuit());
  const QPoint corner(std::min(area.left(), 0), std::min(area.top(), 0));
  canvas.horizontalScrollBar()->setValue(corner.x());
  canvas.verticalScrollBar()->setValue(corner.y());
  if (canvas.horizontalScrollBar()->value() != corner.x() ||
      canvas.verticalScrollBar()->value() != corner.y())
    return {};
  QImage image(QRect(corner, area.bottomRight()).size(), QImage::Format_RGB32);
  canvas.RenderTo(image);
  return image.copy(area.translated(-corner));
}

QString Cli() {
  return QCoreApplication::applicationDirPath() + "/ovelsimu-cli";
}

}  // namespace

class SchematicPictureTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void pngEqualsTheCanvas_data() {
    QTest::addColumn<QString>("project");
    for (const char* p : {"blink.dps", "seven_segment.dps", "gate-chain.dps", "lcd-8bit.dps"})
      QTest::newRow(p) << QString::fromLatin1(p);
  }
  void pngEqualsTheCanvas() {
    QFETCH(QString, project);
    ovel::Simulator sim;
    QVERIFY(Load(sim, project));
    const QImage canvas = CanvasDrawing(sim);
    const QImage picture = SchematicImage(sim.circuit()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), canvas.size());
    QVERIFY(picture == canvas.convertToFormat(QImage::Format_RGB32));

    // The runner draws the same picture without a display.
    QTemporaryDir dir;
    const QString png = dir.filePath("out.png");
    QProcess cli;
    cli.start(Cli(), {"render", kSourceDir + "/examples/" + project, "--png", png});
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QImage rendered(png);
    QVERIFY(!rendered.isNull());
    QVERIFY(rendered.convertToFormat(QImage::Format_RGB32) == picture);
  }

  // The picture holds the circuit and a small white margin, wherever on the canvas the
  // circuit lies: moved far from the origin it gives the same picture, not more white.
  void pictureIsCroppedToTheCircuit() {
    ovel::Simulator sim;
    QVERIFY(Load(sim, "blink.dps"));
    const QImage near = SchematicImage(sim.circuit());
    ovel::Circuit& circuit = sim.circuit();
    for (size_t i = 0; i < circuit.components().size(); ++i) {
      const ovel::Component& c = *circuit.components()[i];
      circuit.Move(i, {c.x + 400, c.y + 300});
    }
    const QImage far = SchematicImage(circuit);
    QCOMPARE(far.size(), near.size());
    QVERIFY(far == near);
    // From each edge: a few white lines, then the drawing (a body may leave the side of its
    // rectangle blank, so up to a little more than the margin).
    const QImage img = far.convertToFormat(QImage::Format_RGB32);
    auto whiteLines = [&img](bool columns, bool fromEnd) {
      const int lines = columns ? img.width() : img.height();
      const int length = columns ? img.height() : img.width();
      for (int n = 0; n < lines; ++n) {
        const int at = fromEnd ? lines - 1 - n : n;
        for (int k = 0; k < length; ++k)
          if (img.pixel(columns ? at : k, columns ? k : at) != qRgb(255, 255, 255)) return n;
      }
      return lines;
    };
    for (bool columns : {true, false})
      for (bool fromEnd : {false, true}) {
        const int white = whiteLines(columns, fromEnd);
        QVERIFY2(white >= 4 && white <= 32,
                 qPrintable(QStringLiteral("%1 white lines at an edge").arg(white)));
      }
  }

  void scaleAndSvg() {
    ovel::Simulator sim;
    QVERIFY(Load(sim, "blink.dps"));
    const QRect area = PictureRect(sim.circuit());
    QCOMPARE(SchematicImage(sim.circuit(), 2.0).size(), area.size() * 2);

    QTemporaryDir dir;
    QString error;
    const QString svg = dir.filePath("blink.svg");
    QVERIFY2(WriteSchematicPicture(sim.circuit(), svg, PictureFormat::Svg, 1.0, error),
             qPrintable(error));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int shapes = 0;
    QString root;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (root.isEmpty()) root = xml.name().toString();
      if (xml.name() == u"path" || xml.name() == u"polyline" || xml.name() == u"rect") ++shapes;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(root, QStringLiteral("svg"));
    QVERIFY2(shapes > 5, "the SVG holds vector shapes, not one embedded bitmap");
  }

  void unwritablePathsFailWithAMessage() {
    ovel::Simulator sim;
    QVERIFY(Load(sim, "blink.dps"));
    QString error;
    QVERIFY(!WriteSchematicPicture(sim.circuit(), "/nonexistent-folder/x.png", PictureFormat::Png,
                                   1.0, error));
    QVERIFY2(error.contains("/nonexistent-folder/x.png"), qPrintable(error));
    QVERIFY(!WriteSchematicPicture(sim.circuit(), QDir::tempPath() + "/x.png", PictureFormat::Png,
                                   0.0, error));
  }

  void fileNameTakesTheFiltersExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("png typed") << "/a/b.png"
                               << "SVG (*.svg)"
                               << "/a/b.png";
    QTest::newRow("SVG typed, any case") << "/a/b.SVG"
                                         << "PNG (*.png)"
                                         << "/a/b.SVG";
    QTest::newRow("none, svg filter") << "/a/b"
                                      << "SVG (*.svg)"
                                      << "/a/b.svg";
    QTest::newRow("none, png filter") << "/a/b"
                                      << "PNG (*.png)"
                                      << "/a/b.png";
    QTest::newRow("cancelled") << ""
                               << "PNG (*.png)"
                               << "";
  }
  void fileNameTakesTheFiltersExtension() {
    QFETCH(QString, chosen);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(PictureFileName(chosen, filter), expected);
  }
};

QTEST_MAIN(SchematicPictureTest)
#include "schematic_picture_test.moc"
