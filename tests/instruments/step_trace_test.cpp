// The rules that turn a recorder into what a window draws: the step corners of the
// visible page, and the scroll bar over the pages.
#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

#include "instruments/page_scroll.h"
#include "instruments/step_trace.h"

namespace ovel {

using Points = std::vector<StepPoint>;
using Values = std::vector<double>;

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// One channel recorded from a list of per-tick values (NaN records an open input).
TraceRecorder Recorded(const Values& values,
                       size_t maxSegments = TraceRecorder::kDefaultMaxSegments) {
  // Holds one channel, so each Append below passes a single signal and adds one sample.
  TraceRecorder r(1, maxSegments);
  r.Run();
  for (double v : values) {
    const NetSignal s =
        std::isnan(v) ? NetSignal{SignalKind::Open, 0.0} : NetSignal{SignalKind::Level, v};
    r.Append({&s, 1});
  }
  // Returned still sampling; a test that needs a stopped recorder calls Stop itself.
  return r;
}

// NaN is unequal even to itself, so a plain == would reject two matching gaps.
bool Same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Used for the failure message only, so a failing row shows the corners it really got.
QString Describe(const Points& points) {
  QStringList parts;
  for (const StepPoint& p : points) parts << QStringLiteral("(%1,%2)").arg(p.x).arg(p.y);
  return parts.join(' ');
}

// Corners must agree in number, order, position and value, with a gap matching only a gap.
bool Equal(const Points& a, const Points& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || !Same(a[i].y, b[i].y)) return false;
  return true;
}

}  // namespace
}  // namespace ovel

// These macros specialise a Qt template, so they must stand at global scope, outside ovel, and
// before the test columns that use the types.
Q_DECLARE_METATYPE(ovel::Points)
Q_DECLARE_METATYPE(ovel::Values)

namespace ovel {

// Checks VisibleSteps, PageAt and PageScrollFor directly on recorders, without a window. The
// tables list small cases by hand; the trimmed recording is compared with ValueAt instead, sample
// by sample.
class StepTraceTest : public QObject {
  Q_OBJECT

 private slots:
  void visibleSteps_data() {
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("channel");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<Points>("expected");
    // Seven samples with changes at 2, 4 and 6. The last sample's step runs from 6 to 7, so a full
    // trace closes at x = 7.
    const Values wave = {1, 1, 0, 0, kGap, kGap, 0.5};
    QTest::newRow("nothing recorded") << Values{} << 0 << qint64{0} << qint64{100} << Points{};
    QTest::newRow("steady level closes at the newest sample")
        << Values(50, 0.25) << 0 << qint64{0} << qint64{100} << Points{{0, 0.25}, {50, 0.25}};
    // The closing corner at 7 repeats 0.5; without it the last step would have no end.
    QTest::newRow("a corner per change, gaps as NaN")
        << wave << 0 << qint64{0} << qint64{100}
        << Points{{0, 1}, {2, 0}, {4, kGap}, {6, 0.5}, {7, 0.5}};
    // Sample 3 lies inside the step that began at 2, so the first corner moves to the window's
    // edge and keeps the value 0.
    QTest::newRow("window opens inside a step")
        << wave << 0 << qint64{3} << qint64{100} << Points{{3, 0}, {4, kGap}, {6, 0.5}, {7, 0.5}};
    // The trace closes at the smaller of the window's end and the sample count, here 5, and
    // repeats the gap value.
    QTest::newRow("window closes before the newest sample")
        << wave << 0 << qint64{0} << qint64{5} << Points{{0, 1}, {2, 0}, {4, kGap}, {5, kGap}};
    QTest::newRow("window past the recording")
        << wave << 0 << qint64{100} << qint64{200} << Points{};
    // The start is clamped to 0, as there are no samples before it.
    QTest::newRow("window before zero")
        << wave << 0 << qint64{-50} << qint64{3} << Points{{0, 1}, {2, 0}, {3, 0}};
    QTest::newRow("empty window") << wave << 0 << qint64{4} << qint64{4} << Points{};
    // A missing channel reads as open over the recorded length, so it still gets an opening and a
    // closing corner.
    QTest::newRow("no such channel: all gap")
        << wave << 3 << qint64{0} << qint64{100} << Points{{0, kGap}, {7, kGap}};
  }
  void visibleSteps() {
    QFETCH(Values, values);
    QFETCH(int, channel);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(Points, expected);
    const Points got = VisibleSteps(Recorded(values), channel, from, to);
    QVERIFY2(Equal(got, expected), qPrintable(Describe(got)));
  }

  // Long recordings of a fast signal drop their oldest changes. Whatever page is shown,
  // the steps read exactly what the recorder reads (gaps before the kept part) and stay
  // within one corner per sample of the page.
  void stepsFollowTheRecorderOnEveryPageOfATrimmedRecording() {
    Values values;
    // Neighbours always differ: multiples of 3 give 1.0, the others at most 6/7, and two others in
    // a row differ modulo 7. That makes a change at every sample, far more than the 64 segments
    // allowed.
    for (int i = 0; i < 1000; ++i) values.push_back(i % 3 == 0 ? 1.0 : (i % 7) / 7.0);
    const TraceRecorder r = Recorded(values, 64);
    // Makes sure trimming really happened; page 0 then lies wholly in the dropped part and page
    // 800 at least begins there.
    QVERIFY(r.firstKept() > 800);
    for (int64_t from : {int64_t{0}, int64_t{800}, int64_t{850}, int64_t{900}, int64_t{950}}) {
      const Points steps = VisibleSteps(r, 0, from, from + 100);
      QVERIFY(!steps.empty());
      // At most 100 corners for 100 samples, plus the closing one.
      QVERIFY(steps.size() <= 101);
      // The page from 950 closes at 1000, the sample count, not at 1050.
      QCOMPARE(steps.back().x, double(std::min<int64_t>(from + 100, 1000)));
      for (int64_t i = from; i < std::min<int64_t>(from + 100, 1000); ++i) {
        // The step covering sample i is the last corner at or before it.
        size_t k = 0;
        while (k + 1 < steps.size() && steps[k + 1].x <= double(i)) ++k;
        QVERIFY2(Same(steps[k].y, r.ValueAt(0, uint64_t(i))),
                 qPrintable(QStringLiteral("page %1, sample %2").arg(from).arg(i)));
      }
    }
  }

  void scrollBarFollowsThePages_data() {
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("scrolledTo");  // -1: page left where the recorder put it
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing recorded") << 0 << true << -1 << 0 << 0 << false;
    // Fifty samples fit on the first page, so even a stopped recorder leaves nothing to scroll to.
    QTest::newRow("first page only") << 50 << true << -1 << 0 << 0 << false;
    QTest::newRow("sampling: the view follows") << 250 << false << -1 << 200 << 200 << false;
    QTest::newRow("stopped mid page") << 250 << true << -1 << 200 << 200 << true;
    // The view has already turned to the page where sample 200 would go, so the bar reaches 200
    // although that page is still empty.
    QTest::newRow("stopped on a page boundary") << 200 << true << -1 << 200 << 200 << true;
    // A page may start anywhere, not just at multiples of 100, and scrolling back leaves the
    // maximum alone.
    QTest::newRow("scrolled back") << 250 << true << 130 << 200 << 130 << true;
  }
  void scrollBarFollowsThePages() {
    QFETCH(int, samples);
    QFETCH(bool, stop);
    QFETCH(int, scrolledTo);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    TraceRecorder r = Recorded(Values(size_t(samples), 1.0));
    if (stop) r.Stop();
    if (scrolledTo >= 0) r.SetPage(PageAt(r, scrolledTo));
    const PageScroll s = PageScrollFor(r);
    QCOMPARE(s.minimum, 0);
    QCOMPARE(s.maximum, maximum);
    QCOMPARE(s.value, value);
    QCOMPARE(s.pageStep, 100);
    QCOMPARE(s.singleStep, 10);
    QCOMPARE(s.enabled, enabled);
  }

  void scrollingKeepsThePageWidth() {
    TraceRecorder r(1);
    QCOMPARE(PageAt(r, 130), (TraceRecorder::Page{130, 230}));
    r.SetPage({0, 40});
    // The width comes from the recorder's current page, now 40 wide, so 7 gives 7 to 47 and not 7
    // to 107.
    QCOMPARE(PageAt(r, 7), (TraceRecorder::Page{7, 47}));
  }

  // A page far beyond what a scroll bar can count is clamped, not wrapped.
  void farPagesStayInTheBarsRange() {
    TraceRecorder r(1);
    // The low 32 bits of 2^40 are all zero, so plain truncation would give 0 and fail the first
    // check below.
    r.SetPage({int64_t{1} << 40, (int64_t{1} << 40) + 100});
    const PageScroll s = PageScrollFor(r);
    QVERIFY(s.value > 0);
    QVERIFY(s.maximum >= s.value);
    // Leaves room for one page step above the maximum without overflowing a 32-bit int.
    QVERIFY(s.maximum <= INT32_MAX - s.pageStep);
  }
};

}  // namespace ovel

// No widgets are created here, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(ovel::StepTraceTest)
#include "step_trace_test.moc"
