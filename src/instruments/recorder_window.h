// What the oscilloscope and the single-channel oscilloscope windows share: the chart with
// its scroll bar on the left (PanelChart), the Run/Stop/Clear buttons on the right
// (PanelConf), all showing one TraceRecorder. The window holds no sampling state of its
// own: the buttons call the recorder, and Refresh() draws whatever the recorder holds.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "instruments/recorders.h"

class QPushButton;
class QScrollBar;

namespace ovel {

class TraceChart;

class RecorderWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 696;
  static constexpr int kHeight = 480;
  static constexpr int kChartPanelWidth = 560;
  static constexpr int kScrollBarHeight = 16;

  const std::shared_ptr<TraceRecorder>& recorder() const { return recorder_; }

  // Brings the window up to date with the recorder: button states, scroll bar, the
  // visible page of every lane. Cheap when nothing changed since the last call (the
  // recorder's version is the same), so the program may call it after every batch of
  // ticks. A hidden window keeps its data current but draws only when shown.
  void Refresh();

  // Shows the window in its normal state (neither minimised nor maximised) and raises it.
  void Open();

  TraceChart* chart() const { return chart_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  QPushButton* runButton() const { return buttonRun_; }
  QPushButton* stopButton() const { return buttonStop_; }
  QPushButton* clearButton() const { return buttonClear_; }

 protected:
  // A null recorder gets an empty one of `lanes` channels, so the window always has one.
  RecorderWindow(std::shared_ptr<TraceRecorder> recorder, int lanes, const QString& caption,
                 const QString& formName, QWidget* parent);

  void showEvent(QShowEvent* event) override;

 private:
  void ButtonRunClick();
  void ButtonStopClick();
  void ButtonClearClick();
  void ChartScrollBar1Change(int value);

  void BuildChartPanel(int lanes);
  void BuildConfPanel();
  void UpdateButtons();
  void UpdateScrollBar();

  std::shared_ptr<TraceRecorder> recorder_;
  std::optional<uint64_t> shownVersion_;  // the recorder version the widgets show
  bool replotPending_ = false;            // data changed while hidden

  QWidget* panelChart_ = nullptr;
  TraceChart* chart_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  QWidget* panelConf_ = nullptr;
  QPushButton* buttonRun_ = nullptr;
  QPushButton* buttonStop_ = nullptr;
  QPushButton* buttonClear_ = nullptr;
};

}  // namespace ovel
