// Both windows over a real circuit driven through the library: what the lanes draw is
// what the probes recorded, page by page, and what the picture shows.
#include <QImage>
#include <QSet>
#include <QTest>
#include <cmath>

#include "chart_reading.h"
#include "demo_recording.h"
#include "instruments/form_audioas.h"
#include "instruments/form_oscopes.h"
#include "instruments/trace_chart.h"

namespace ovel {
namespace {

using testing::CountColour;
using testing::DemoRecording;
using testing::FirstMismatch;
using testing::StepLineAt;

constexpr QRgb kLime = 0x00ff00;
constexpr QRgb kGreen = 0x008000;

double Plotted(const RecorderWindow& w, int lane, int64_t sample) {
  return StepLineAt(*w.chart()->laneGraph(lane), double(sample) + 0.5);
}

// The band of a lane inside the chart's plot area, in window pixels.
QRect LaneBand(const RecorderWindow& w, int lane) {
  const TraceChart& chart = *w.chart();
  const QRect plot = chart.axisRect()->rect();
  const int top = int(chart.laneAxis(lane)->coordToPixel(1.0));
  const int bottom = int(chart.laneAxis(lane)->coordToPixel(0.0));
  return QRect(QPoint(plot.left(), top), QPoint(plot.right(), bottom)).translated(chart.pos());
}

struct Windows {
  DemoRecording demo;
  TFormOScopes scopes{demo.instruments};
  TFormAudioas audio{demo.instruments};

  Windows() {
    scopes.show();
    audio.show();
  }
  void Refresh() {
    scopes.Refresh();
    audio.Refresh();
  }
};

}  // namespace

class RecordedCircuitTest : public QObject {
  Q_OBJECT

 private slots:
  void lanesDrawWhatTheProbesRecorded() {
    Windows w;
    QTest::mouseClick(w.scopes.runButton(), Qt::LeftButton);
    QTest::mouseClick(w.audio.runButton(), Qt::LeftButton);
    w.demo.Tick(130);
    w.Refresh();
    const TraceRecorder& scope = *w.demo.instruments.oscopes;
    const TraceRecorder& audio = *w.demo.instruments.audioas;
    QCOMPARE(scope.count(), uint64_t{130});
    QCOMPARE(audio.count(), uint64_t{130});
    QCOMPARE(w.scopes.chart()->page(), QCPRange(100, 200));
    QCOMPARE(w.audio.chart()->page(), QCPRange(100, 200));
    for (int lane = 0; lane < 8; ++lane)
      QCOMPARE(FirstMismatch(*w.scopes.chart()->laneGraph(lane), scope, lane, 100, 200),
               int64_t{-1});
    QCOMPARE(FirstMismatch(*w.audio.chart()->laneGraph(0), audio, 0, 100, 200), int64_t{-1});

    // And the recording is the circuit's: A turns over every sample, B is the wiper,
    // C and E to H are open, D (and the single channel on the same pin) a square wave.
    QSet<int64_t> squareEdges;
    for (int64_t i = 100; i < 130; ++i) {
      const double a = Plotted(w.scopes, 0, i);
      QVERIFY(a == 0.0 || a == 1.0);
      QCOMPARE(Plotted(w.scopes, 0, i + 1), i + 1 < 130 ? 1.0 - a : std::nan(""));
      QCOMPARE(Plotted(w.scopes, 1, i), DemoRecording::RampAt(long(i)));
      for (int open : {2, 4, 5, 6, 7}) QVERIFY(std::isnan(Plotted(w.scopes, open, i)));
      const double d = Plotted(w.scopes, 3, i);
      QVERIFY(d == 0.0 || d == 1.0);
      QCOMPARE(Plotted(w.audio, 0, i), d);
      if (i > 100 && d != Plotted(w.scopes, 3, i - 1)) squareEdges.insert(i);
    }
    QCOMPARE(squareEdges.size(), qsizetype{3});
    for (int64_t e : squareEdges) QVERIFY(squareEdges.contains(e + 10) || e + 10 >= 130);
    // Nothing is drawn past the newest sample.
    QVERIFY(std::isnan(Plotted(w.scopes, 1, 130)));
  }

  void stoppedRecordingScrollsBackToEarlierPages() {
    Windows w;
    QTest::mouseClick(w.scopes.runButton(), Qt::LeftButton);
    w.demo.Tick(230);
    w.Refresh();
    QTest::mouseClick(w.scopes.stopButton(), Qt::LeftButton);
    w.demo.Tick(20);  // stopped: nothing more is recorded
    w.Refresh();
    const TraceRecorder& scope = *w.demo.instruments.oscopes;
    QCOMPARE(scope.count(), uint64_t{230});
    for (int64_t page : {int64_t{100}, int64_t{0}}) {
      w.scopes.scrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      QCOMPARE(w.scopes.chart()->page(), QCPRange(page, page + 100));
      for (int lane = 0; lane < 8; ++lane)
        QCOMPARE(FirstMismatch(*w.scopes.chart()->laneGraph(lane), scope, lane, page, page + 100),
                 int64_t{-1});
    }
  }

  void eachWindowRecordsOnlyWhileItsOwnRunIsOn() {
    Windows w;
    QTest::mouseClick(w.audio.runButton(), Qt::LeftButton);
    w.demo.Tick(30);
    w.Refresh();
    QCOMPARE(w.demo.instruments.oscopes->count(), uint64_t{0});
    QCOMPARE(w.demo.instruments.audioas->count(), uint64_t{30});
    for (int lane = 0; lane < 8; ++lane)
      QVERIFY(w.scopes.chart()->laneGraph(lane)->data()->isEmpty());
    QVERIFY(!w.audio.chart()->laneGraph(0)->data()->isEmpty());
  }

  // The picture: lime lines in the lanes that carry a signal, none in an open lane, the
  // green grid everywhere, a black ground.
  void pictureShowsTracesGridAndGaps() {
    Windows w;
    QTest::mouseClick(w.scopes.runButton(), Qt::LeftButton);
    QTest::mouseClick(w.audio.runButton(), Qt::LeftButton);
    w.demo.Tick(180);
    w.Refresh();
    const QImage scopes = w.scopes.grab().toImage();
    for (int lane : {0, 1, 3})
      QVERIFY2(CountColour(scopes, LaneBand(w.scopes, lane), kLime) > 50,
               qPrintable(QString::number(lane)));
    for (int lane : {2, 4, 5, 6, 7}) {
      const QRect band = LaneBand(w.scopes, lane);
      QCOMPARE(CountColour(scopes, band, kLime), 0);
      QVERIFY(CountColour(scopes, band, kGreen) > band.width());  // grid lines at 0, 0.5, 1
      QVERIFY(CountColour(scopes, band, 0x000000) > band.width() * band.height() / 2);
    }
    // The single channel: a square wave reaches both the 0 and the 1 line.
    const QImage audio = w.audio.grab().toImage();
    const TraceChart& chart = *w.audio.chart();
    const QRect plot = chart.axisRect()->rect();
    for (double level : {0.0, 1.0}) {
      const int y = int(chart.laneAxis(0)->coordToPixel(level));
      QVERIFY(CountColour(audio, QRect(plot.left(), y, plot.width(), 1), kLime) > 20);
    }
  }
};

}  // namespace ovel

QTEST_MAIN(ovel::RecordedCircuitTest)
#include "recorded_circuit_test.moc"
