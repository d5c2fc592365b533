/*
 * Builds the window around one TraceRecorder and keeps the widgets in step with it. A button click
 * or a scroll bar move changes the recorder first and then calls Refresh, which compares version
 * numbers and, if they differ, copies the recorder's state into buttons, scroll bar and chart.
 * Drawing is put off while the window is hidden, and showEvent makes up for it.
 */
#include "instruments/recorder_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "instruments/page_scroll.h"
#include "instruments/trace_chart.h"

namespace ovel {

namespace {
constexpr int kButtonX = 24;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kRunY = 16;
constexpr int kStopY = 48;
constexpr int kClearY = 80;
}  // namespace

RecorderWindow::RecorderWindow(std::shared_ptr<TraceRecorder> recorder, int lanes,
                               const QString& caption, const QString& formName, QWidget* parent)
    : QWidget(parent, Qt::Window),
      recorder_(recorder ? std::move(recorder) : std::make_shared<TraceRecorder>(lanes)) {
  setObjectName(formName);
  setWindowTitle(caption);
  resize(kWidth, kHeight);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildChartPanel(lanes);
  BuildConfPanel();
  layout->addWidget(panelChart_);
  // Only this panel stretches: the chart panel's width is fixed, so a wider window gives its extra
  // columns here.
  layout->addWidget(panelConf_, 1);

  // shownVersion_ is still empty and equals no version, so this call always fills the widgets;
  // they must all exist by now. The window is not visible yet, which leaves the first replot to
  // showEvent.
  Refresh();
}

void RecorderWindow::BuildChartPanel(int lanes) {
  panelChart_ = new QWidget(this);
  panelChart_->setObjectName(QStringLiteral("PanelChart"));
  panelChart_->setFixedWidth(kChartPanelWidth);

  chart_ = new TraceChart(lanes, panelChart_);
  chart_->setObjectName(QStringLiteral("Chart1"));

  scrollBar_ = new QScrollBar(Qt::Horizontal, panelChart_);
  scrollBar_->setObjectName(QStringLiteral("ChartScrollBar1"));
  scrollBar_->setFixedHeight(kScrollBarHeight);
  connect(scrollBar_, &QScrollBar::valueChanged, this, &RecorderWindow::ChartScrollBar1Change);

  auto* column = new QVBoxLayout(panelChart_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(chart_, 1);
  column->addWidget(scrollBar_);
}

void RecorderWindow::BuildConfPanel() {
  panelConf_ = new QWidget(this);
  panelConf_->setObjectName(QStringLiteral("PanelConf"));
  // The buttons have fixed positions and belong to no layout; panelConf_ owns them as their
  // parent.
  auto button = [this](const char* name, const QString& text, int y) {
    auto* b = new QPushButton(text, panelConf_);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(kButtonX, y, kButtonWidth, kButtonHeight);
    return b;
  };
  buttonRun_ = button("ButtonRun", QCoreApplication::translate("ovelapp", "运行"), kRunY);
  buttonStop_ = button("ButtonStop", QCoreApplication::translate("ovelapp", "停止"), kStopY);
  buttonClear_ = button("ButtonClear", QCoreApplication::translate("ovelapp", "清除"), kClearY);
  connect(buttonRun_, &QPushButton::clicked, this, &RecorderWindow::ButtonRunClick);
  connect(buttonStop_, &QPushButton::clicked, this, &RecorderWindow::ButtonStopClick);
  connect(buttonClear_, &QPushButton::clicked, this, &RecorderWindow::ButtonClearClick);
}

void RecorderWindow::Refresh() {
  const uint64_t version = recorder_->version();
  if (shownVersion_ == version) return;
  shownVersion_ = version;
  UpdateButtons();
  UpdateScrollBar();
  chart_->ShowRecording(*recorder_);
  if (isVisible()) {
    chart_->replot();
  } else {
    replotPending_ = true;
  }
}

void RecorderWindow::Open() {
  setWindowState(Qt::WindowNoState);
  show();
  raise();
  activateWindow();
}

void RecorderWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
  // Refresh returns early when the version is already shown, so a replot owed from the hidden time
  // has to be made here.
  if (replotPending_) {
    replotPending_ = false;
    chart_->replot();
  }
}

void RecorderWindow::ButtonRunClick() {
  recorder_->Run();
  Refresh();
}

void RecorderWindow::ButtonStopClick() {
  recorder_->Stop();
  Refresh();
}

void RecorderWindow::ButtonClearClick() {
  recorder_->Clear();
  Refresh();
}

// Runs when the user moves the bar, as UpdateScrollBar blocks the signal for its own changes. The
// page keeps its width: value 40 with a page 100 wide asks the recorder for 40 to 140.
void RecorderWindow::ChartScrollBar1Change(int value) {
  recorder_->SetPage(PageAt(*recorder_, value));
  Refresh();
}

void RecorderWindow::UpdateButtons() {
  buttonRun_->setEnabled(recorder_->RunEnabled());
  buttonStop_->setEnabled(recorder_->StopEnabled());
  buttonClear_->setEnabled(recorder_->ClearEnabled());
}

void RecorderWindow::UpdateScrollBar() {
  const PageScroll s = PageScrollFor(*recorder_);
  // Setting the bar is not the user scrolling: keep it from moving the page back.
  const QSignalBlocker block(scrollBar_);
  // The range goes before the value, since QScrollBar clamps a value to the range in force: a page
  // start beyond the old maximum would be cut.
  scrollBar_->setRange(s.minimum, s.maximum);
  scrollBar_->setPageStep(s.pageStep);
  scrollBar_->setSingleStep(s.singleStep);
  scrollBar_->setValue(s.value);
  scrollBar_->setEnabled(s.enabled);
}

}  // namespace ovel
