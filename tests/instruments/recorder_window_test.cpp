// The two instrument windows over a recorder fed by hand: layout, buttons and their
// states, paging, the scroll bar, refreshing, and odd recorders.
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "chart_reading.h"
#include "instruments/form_audioas.h"
#include "instruments/form_oscopes.h"
#include "instruments/trace_chart.h"

namespace ovel {
namespace {

using testing::FirstMismatch;
using testing::StepLineAt;

// One point on every channel; channel c alternates between 0 and 1 with period 2(c+1),
// and every fifth point of the last channel is a gap.
void AppendPattern(TraceRecorder& r, int points) {
  std::vector<NetSignal> s(static_cast<size_t>(r.channels()));
  for (int i = 0; i < points; ++i) {
    const uint64_t t = r.count();
    for (size_t c = 0; c < s.size(); ++c) s[c] = {SignalKind::Level, double((t / (c + 1)) % 2)};
    if (t % 5 == 0) s.back() = {SignalKind::Open, 0.0};
    r.Append(s);
  }
}

std::unique_ptr<RecorderWindow> MakeWindow(bool eightLanes, std::shared_ptr<TraceRecorder> r) {
  if (eightLanes) return std::make_unique<TFormOScopes>(std::move(r));
  return std::make_unique<TFormAudioas>(std::move(r));
}

QRect Geometry(const QWidget& window, const char* name) {
  const auto* w = window.findChild<QWidget*>(QLatin1String(name));
  return w ? w->geometry() : QRect();
}

QCPRange BottomRange(const RecorderWindow& w) {
  return w.chart()->page();
}

}  // namespace

class RecorderWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windows_data() {
    QTest::addColumn<bool>("eightLanes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lanes");
    QTest::newRow("示波器") << true << QStringLiteral("示波器") << 8;
    QTest::newRow("单通道示波器") << false << QStringLiteral("单通道示波器") << 1;
  }

  void layoutCaptionsAndControls_data() { windows_data(); }
  void layoutCaptionsAndControls() {
    QFETCH(bool, eightLanes);
    QFETCH(QString, caption);
    QFETCH(int, lanes);
    auto w = MakeWindow(eightLanes, std::make_shared<TraceRecorder>(lanes));
    w->show();
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->isWindow());
    QCOMPARE(w->size(), QSize(696, 480));
    QCOMPARE(Geometry(*w, "PanelChart"), QRect(0, 0, 560, 480));
    QCOMPARE(Geometry(*w, "Chart1"), QRect(0, 0, 560, 464));
    QCOMPARE(Geometry(*w, "ChartScrollBar1"), QRect(0, 464, 560, 16));
    QCOMPARE(Geometry(*w, "PanelConf"), QRect(560, 0, 136, 480));
    struct Button {
      const char* name;
      const char* text;
      int y;
    };
    for (const Button& b : {Button{"ButtonRun", "运行", 16}, Button{"ButtonStop", "停止", 48},
                            Button{"ButtonClear", "清除", 80}}) {
      const auto* button = w->findChild<QPushButton*>(QLatin1String(b.name));
      QVERIFY2(button, b.name);
      QCOMPARE(button->text(), QString::fromUtf8(b.text));
      QCOMPARE(button->geometry(), QRect(24, b.y, 75, 25));
      QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("PanelConf"));
    }
    QCOMPARE(w->findChild<TraceChart*>()->lanes(), lanes);
  }

  // Black plot; bottom axis 0-100 with a green grid every 10 and lime labels; lime step
  // lines; each lane's 0 and 1 one pixel inside its band, channel A's band on top.
  void chartLooksLikeTheInstrument_data() { windows_data(); }
  void chartLooksLikeTheInstrument() {
    QFETCH(bool, eightLanes);
    QFETCH(int, lanes);
    auto w = MakeWindow(eightLanes, std::make_shared<TraceRecorder>(lanes));
    w->show();
    TraceChart& chart = *w->chart();
    chart.replot();
    // Between grid lines, with nothing recorded, the plot is black.
    const QPoint between(int(chart.bottomAxis()->coordToPixel(5)),
                         int(chart.laneAxis(0)->coordToPixel(0.75)));
    QCOMPARE(chart.grab().toImage().pixelColor(between), QColor(Qt::black));
    QCOMPARE(chart.page(), QCPRange(0, 100));
    const QRect plot = chart.axisRect()->rect();
    QCOMPARE(plot.left(), 2);  // a pixel of margin and one before the axis minimum
    QCOMPARE(plot.right(), chart.width() - 2);
    QCOMPARE(chart.bottomAxis()->coordToPixel(0), double(plot.left()));
    QCOMPARE(chart.bottomAxis()->coordToPixel(100), double(plot.right()));
    const auto ticker = chart.bottomAxis()->ticker().dynamicCast<QCPAxisTickerFixed>();
    QVERIFY(ticker);
    QCOMPARE(ticker->tickStep(), 10.0);
    QCOMPARE(chart.bottomAxis()->grid()->pen().color(), QColor(0, 128, 0));
    QCOMPARE(chart.bottomAxis()->tickLabelColor(), QColor(0, 255, 0));
    QCOMPARE(chart.bottomAxis()->basePen().style(), Qt::NoPen);
    QVERIFY(chart.interactions() == QCP::Interactions());
    for (QCPAxis* hidden : {chart.yAxis, chart.xAxis2, chart.yAxis2}) QVERIFY(!hidden->visible());

    for (int i = 0; i < lanes; ++i) {
      QCPAxis* axis = chart.laneAxis(i);
      QCOMPARE(chart.laneGraph(i)->valueAxis(), axis);
      QCOMPARE(chart.laneGraph(i)->pen().color(), QColor(0, 255, 0));
      QCOMPARE(chart.laneGraph(i)->lineStyle(), QCPGraph::lsStepLeft);
      QCOMPARE(axis->grid()->pen().color(), QColor(0, 128, 0));
      QVERIFY(!axis->tickLabels());
      const double bandTop = plot.top() + plot.height() * i / double(lanes);
      const double bandBottom = plot.top() + plot.height() * (i + 1) / double(lanes);
      QVERIFY(std::abs(axis->coordToPixel(1.0) - (bandTop + 1)) <= 1.0);
      QVERIFY(std::abs(axis->coordToPixel(0.0) - (bandBottom - 2)) <= 1.0);
      if (i > 0) QVERIFY(chart.laneAxis(i - 1)->coordToPixel(0.0) < axis->coordToPixel(1.0));
      // The grid lines sit at 0, half and full scale only.
      QCOMPARE(axis->tickVector(), (QVector<double>{0.0, 0.5, 1.0}));
    }
  }

  void buttonsDriveTheRecorderAndFollowItsStates_data() { windows_data(); }
  void buttonsDriveTheRecorderAndFollowItsStates() {
    QFETCH(bool, eightLanes);
    QFETCH(int, lanes);
    auto recorder = std::make_shared<TraceRecorder>(lanes);
    auto w = MakeWindow(eightLanes, recorder);
    w->show();
    using State = TraceRecorder::State;
    struct Step {
      QPushButton* press;  // nullptr: just look
      State state;
      bool run, stop, clear;
    };
    const Step steps[] = {
        {nullptr, State::Idle, true, false, false},
        {w->stopButton(), State::Idle, true, false, false},  // disabled: nothing happens
        {w->runButton(), State::Sampling, false, true, false},
        {w->clearButton(), State::Sampling, false, true, false},
        {w->stopButton(), State::Stopped, true, false, true},
        {w->clearButton(), State::Stopped, true, false, true},  // Clear keeps the state
        {w->runButton(), State::Sampling, false, true, false},
    };
    for (const Step& s : steps) {
      if (s.press) QTest::mouseClick(s.press, Qt::LeftButton);
      QCOMPARE(recorder->state(), s.state);
      QCOMPARE(w->runButton()->isEnabled(), s.run);
      QCOMPARE(w->stopButton()->isEnabled(), s.stop);
      QCOMPARE(w->clearButton()->isEnabled(), s.clear);
    }
  }

  void clearEmptiesTheTraceAndStartsAgainAtZero() {
    auto recorder = std::make_shared<TraceRecorder>(8);
    TFormOScopes w(recorder);
    w.show();
    QTest::mouseClick(w.runButton(), Qt::LeftButton);
    AppendPattern(*recorder, 150);
    w.Refresh();
    QTest::mouseClick(w.stopButton(), Qt::LeftButton);
    QVERIFY(!w.chart()->laneGraph(0)->data()->isEmpty());
    QTest::mouseClick(w.clearButton(), Qt::LeftButton);
    QCOMPARE(recorder->count(), uint64_t{0});
    for (int i = 0; i < 8; ++i) QVERIFY(w.chart()->laneGraph(i)->data()->isEmpty());
    QCOMPARE(BottomRange(w), QCPRange(0, 100));
    QVERIFY(!w.scrollBar()->isEnabled());
    QTest::mouseClick(w.runButton(), Qt::LeftButton);
    AppendPattern(*recorder, 3);
    w.Refresh();
    QCOMPARE(BottomRange(w), QCPRange(0, 100));
    QCOMPARE(FirstMismatch(*w.chart()->laneGraph(7), *recorder, 7, 0, 100), int64_t{-1});
  }

  // The program may change the recorder directly (a cleared or restarted recording);
  // the window shows it at the next Refresh.
  void refreshShowsChangesMadeBehindTheWindow() {
    auto recorder = std::make_shared<TraceRecorder>(1);
    TFormAudioas w(recorder);
    w.show();
    recorder->Run();
    AppendPattern(*recorder, 40);
    w.Refresh();
    QVERIFY(!w.runButton()->isEnabled());
    QVERIFY(w.stopButton()->isEnabled());
    recorder->Stop();
    QVERIFY(w.stopButton()->isEnabled());  // not refreshed yet
    w.Refresh();
    QVERIFY(w.runButton()->isEnabled());
    QVERIFY(w.clearButton()->isEnabled());
    QCOMPARE(FirstMismatch(*w.chart()->laneGraph(0), *recorder, 0, 0, 100), int64_t{-1});
    recorder->Clear();
    w.Refresh();
    QVERIFY(w.chart()->laneGraph(0)->data()->isEmpty());
  }

  void refreshRedrawsOnlyWhenTheRecorderChanged() {
    auto recorder = std::make_shared<TraceRecorder>(8);
    TFormOScopes w(recorder);
    w.show();
    QCoreApplication::processEvents();  // the first show's own replots
    QSignalSpy replots(w.chart(), &QCustomPlot::afterReplot);
    for (int i = 0; i < 5; ++i) w.Refresh();
    QCOMPARE(replots.size(), qsizetype{0});
    recorder->Run();
    AppendPattern(*recorder, 10);
    w.Refresh();
    w.Refresh();
    QCOMPARE(replots.size(), qsizetype{1});
  }

  // A hidden window keeps its data current but draws only once it is shown again; it
  // neither stops nor starts the recording.
  void hiddenWindowDrawsWhenShown() {
    auto recorder = std::make_shared<TraceRecorder>(1);
    TFormAudioas w(recorder);
    w.show();
    QTest::mouseClick(w.runButton(), Qt::LeftButton);
    QVERIFY(w.close());  // the user closes it: hidden, not destroyed
    QVERIFY(recorder->Sampling());
    QSignalSpy replots(w.chart(), &QCustomPlot::afterReplot);
    AppendPattern(*recorder, 30);
    w.Refresh();
    QCOMPARE(replots.size(), qsizetype{0});
    QCOMPARE(FirstMismatch(*w.chart()->laneGraph(0), *recorder, 0, 0, 100), int64_t{-1});
    w.Open();
    QVERIFY(w.isVisible());
    QVERIFY(replots.count() >= 1);
    QVERIFY(recorder->Sampling());
  }

  void openRestoresAMinimisedWindow() {
    TFormOScopes w(std::make_shared<TraceRecorder>(8));
    w.showMinimized();
    w.Open();
    QVERIFY(w.isVisible());
    QVERIFY(!(w.windowState() & Qt::WindowMinimized));
  }

  // While sampling the view turns a page every 100 samples and shows only that page.
  void viewFollowsTheRecordingPageByPage() {
    auto recorder = std::make_shared<TraceRecorder>(8);
    TFormOScopes w(recorder);
    w.show();
    QTest::mouseClick(w.runButton(), Qt::LeftButton);
    struct Expect {
      int append;
      double pageMin;
    };
    for (const Expect e :
         {Expect{99, 0}, Expect{1, 100}, Expect{50, 100}, Expect{50, 200}, Expect{101, 300}}) {
      AppendPattern(*recorder, e.append);
      w.Refresh();
      QCOMPARE(BottomRange(w), QCPRange(e.pageMin, e.pageMin + 100));
      const auto page = static_cast<int64_t>(e.pageMin);
      for (int lane = 0; lane < 8; ++lane) {
        const QCPGraph& g = *w.chart()->laneGraph(lane);
        QCOMPARE(FirstMismatch(g, *recorder, lane, page, page + 100), int64_t{-1});
        // Nothing of the earlier pages is handed to the chart.
        QVERIFY(g.data()->isEmpty() || g.data()->constBegin()->key >= e.pageMin);
      }
    }
  }

  // After Stop the scroll bar reaches back over the recording; moving it moves the view
  // (and the recorder's page). Run returns to the page of the newest samples.
  void scrollBarScrollsBackWhileStopped() {
    auto recorder = std::make_shared<TraceRecorder>(8);
    TFormOScopes w(recorder);
    w.show();
    QScrollBar& bar = *w.scrollBar();
    QTest::mouseClick(w.runButton(), Qt::LeftButton);
    AppendPattern(*recorder, 250);
    w.Refresh();
    QVERIFY(!bar.isEnabled());  // the view follows the recording
    QTest::mouseClick(w.stopButton(), Qt::LeftButton);
    QVERIFY(bar.isEnabled());
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 200);
    QCOMPARE(bar.value(), 200);
    QCOMPARE(bar.pageStep(), 100);

    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(recorder->page(), (TraceRecorder::Page{100, 200}));
    QCOMPARE(BottomRange(w), QCPRange(100, 200));
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(BottomRange(w), QCPRange(90, 190));
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(BottomRange(w), QCPRange(0, 100));
    for (int lane = 0; lane < 8; ++lane)
      QCOMPARE(FirstMismatch(*w.chart()->laneGraph(lane), *recorder, lane, 0, 100), int64_t{-1});

    QTest::mouseClick(w.runButton(), Qt::LeftButton);
    QCOMPARE(BottomRange(w), QCPRange(200, 300));
    QVERIFY(!bar.isEnabled());
  }

  // A recording far longer than the recorder keeps: every refresh hands the chart at
  // most a page's worth of corners, and the dropped history shows as a gap.
  void longRecordingsStayCheapToDraw() {
    auto recorder = std::make_shared<TraceRecorder>(8, 256);
    TFormOScopes w(recorder);
    w.show();
    QTest::mouseClick(w.runButton(), Qt::LeftButton);
    AppendPattern(*recorder, 200000);
    QTest::mouseClick(w.stopButton(), Qt::LeftButton);
    QCOMPARE(BottomRange(w), QCPRange(200000, 200100));
    w.scrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    for (int lane = 0; lane < 8; ++lane) {
      const QCPGraph& g = *w.chart()->laneGraph(lane);
      QVERIFY(g.dataCount() <= 101);
      QCOMPARE(FirstMismatch(g, *recorder, lane, 199900, 200000), int64_t{-1});
    }
    w.scrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    for (int lane = 0; lane < 8; ++lane) {
      const QCPGraph& g = *w.chart()->laneGraph(lane);
      QVERIFY(g.dataCount() <= 2);
      QVERIFY(std::isnan(StepLineAt(g, 50.5)));
    }
  }

  // Odd recorders: none at all, or one of the other window's width.
  void oddRecordersAreShownSafely_data() {
    QTest::addColumn<bool>("eightLanes");
    QTest::addColumn<int>("channels");  // 0: no recorder
    QTest::newRow("oscilloscope without recorder") << true << 0;
    QTest::newRow("single channel without recorder") << false << 0;
    QTest::newRow("oscilloscope over one channel") << true << 1;
    QTest::newRow("single channel over eight") << false << 8;
  }
  void oddRecordersAreShownSafely() {
    QFETCH(bool, eightLanes);
    QFETCH(int, channels);
    auto given = channels ? std::make_shared<TraceRecorder>(channels) : nullptr;
    auto w = MakeWindow(eightLanes, given);
    w->show();
    QVERIFY(w->recorder());
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    AppendPattern(*w->recorder(), 120);
    w->Refresh();
    QCOMPARE(BottomRange(*w), QCPRange(100, 200));
    TraceChart& chart = *w->chart();
    for (int lane = 0; lane < chart.lanes(); ++lane)
      QCOMPARE(FirstMismatch(*chart.laneGraph(lane), *w->recorder(), lane, 100, 200), int64_t{-1});
    QVERIFY(!w->grab().isNull());
  }

  void constructsFromTheInstruments() {
    Instruments instruments;
    TFormOScopes scopes(instruments);
    TFormAudioas audio(instruments);
    QVERIFY(scopes.recorder() == instruments.oscopes);
    QVERIFY(audio.recorder() == instruments.audioas);
  }
};

}  // namespace ovel

QTEST_MAIN(ovel::RecorderWindowTest)
#include "recorder_window_test.moc"
