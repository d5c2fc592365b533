#include "instruments/trace_chart.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "instruments/step_trace.h"

namespace ovel {

namespace {
const QColor kLime(0, 255, 0);
const QColor kGreen(0, 128, 0);
constexpr double kGridStep = 10.0;
// One pixel round the plot, and one more before the axis minimum so that its grid line
// is not lost on the edge.
constexpr int kMargin = 1;
constexpr int kMinimumOffset = 1;

void HideAxisParts(QCPAxis* axis) {
  axis->setBasePen(Qt::NoPen);
  axis->setTickPen(Qt::NoPen);
  axis->setSubTickPen(Qt::NoPen);
  axis->setTicks(false);
  axis->setSubTicks(false);
  axis->setLabel(QString());
  axis->grid()->setVisible(true);  // an added axis starts without a grid
  axis->grid()->setSubGridVisible(false);
  axis->grid()->setZeroLinePen(Qt::NoPen);
  axis->grid()->setPen(QPen(kGreen, 0, Qt::SolidLine));
}

// A lane only ever shows 0 to 1; a value outside would spill into its neighbours.
double LaneValue(double y) {
  return std::isnan(y) ? y : std::clamp(y, 0.0, 1.0);
}
}  // namespace

TraceChart::TraceChart(int lanes, QWidget* parent) : QCustomPlot(parent) {
  setBackground(Qt::black);
  setNotAntialiasedElements(QCP::aeAll);  // crisp one-pixel steps and grid
  setInteractions({});
  plotLayout()->setMargins(QMargins());

  QCPAxisRect* area = axisRect();
  area->setAutoMargins(QCP::msBottom);  // room for the labels only
  area->setMinimumMargins(QMargins(kMargin + kMinimumOffset, kMargin, kMargin, 0));
  area->setMargins(QMargins(kMargin + kMinimumOffset, kMargin, kMargin, 0));
  area->setRangeDrag({});
  area->setRangeZoom({});
  for (QCPAxis* axis : {yAxis, xAxis2, yAxis2}) axis->setVisible(false);

  // The bottom axis: a fixed range with a tick (and grid line) every 10 samples.
  auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
  ticker->setTickStep(kGridStep);
  ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
  xAxis->setTicker(ticker);
  HideAxisParts(xAxis);
  xAxis->setTicks(true);  // the labels hang on the ticks; the tick marks stay hidden
  xAxis->setTickLabels(true);
  xAxis->setTickLabelColor(kLime);
  xAxis->setTickLengthIn(0);
  xAxis->setTickLengthOut(0);
  xAxis->setPadding(1);
  xAxis->setRange(page_);

  // Each lane's grid sits at 0, half and full scale and nowhere else, whatever part of
  // the plot its axis range spans.
  auto laneTicker = QSharedPointer<QCPAxisTickerText>::create();
  laneTicker->setTicks(QVector<double>{0.0, 0.5, 1.0}, QVector<QString>(3));
  for (int i = 0; i < std::max(lanes, 1); ++i) {
    QCPAxis* axis = area->addAxis(QCPAxis::atLeft);
    axis->setTicker(laneTicker);
    HideAxisParts(axis);
    axis->setTickLabels(false);
    axis->setPadding(0);
    axis->setRange(0, 1);
    laneAxes_.push_back(axis);

    QCPGraph* graph = addGraph(xAxis, axis);
    graph->setPen(QPen(kLime, 0, Qt::SolidLine));
    graph->setLineStyle(QCPGraph::lsStepLeft);
    graph->setScatterStyle(QCPScatterStyle::ssNone);
    graph->setSelectable(QCP::stNone);
    laneGraphs_.push_back(graph);
  }
}

void TraceChart::ShowRecording(const TraceRecorder& recorder) {
  const TraceRecorder::Page page = recorder.page();
  page_ = QCPRange(static_cast<double>(page.min), static_cast<double>(page.max));
  xAxis->setRange(page_);
  for (int lane = 0; lane < lanes(); ++lane) {
    const std::vector<StepPoint> steps = VisibleSteps(recorder, lane, page.min, page.max);
    QVector<QCPGraphData> points;
    points.reserve(static_cast<qsizetype>(steps.size()));
    for (const StepPoint& p : steps) points.push_back({p.x, LaneValue(p.y)});
    laneGraphs_[lane]->data()->set(points, true);
  }
}

void TraceChart::updateLayout() {
  QCustomPlot::updateLayout();
  const QCPAxisRect* area = axisRect();
  // A horizontal axis maps its upper end to left + width, one column past the plot.
  const int width = std::max(area->width(), 2);
  xAxis->setRange(page_.lower, page_.lower + page_.size() * width / (width - 1));

  // Lane i takes the i-th eighth (for eight lanes) of the plot height from the top. Its
  // 0 and 1 sit one pixel inside the band, so neighbouring lanes never share a line.
  const int top = area->top();
  const int height = std::max(area->height(), 1);
  const int bottom = area->bottom();
  const int n = lanes();
  for (int i = 0; i < n; ++i) {
    const int bandTop = top + static_cast<int>(std::lround(double(height) * i / n));
    const int bandLast = top + static_cast<int>(std::lround(double(height) * (i + 1) / n)) - 1;
    const double one = bandTop + 1;
    const double zero = std::max<double>(bandLast - 1, one + 1);
    const double pixelsPerUnit = zero - one;
    // coordToPixel maps v to bottom - (v - lower) / size * height on a vertical axis.
    const double lower = (zero - bottom) / pixelsPerUnit;
    laneAxes_[i]->setRange(lower, lower + height / pixelsPerUnit);
  }
}

}  // namespace ovel
