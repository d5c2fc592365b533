// The chart of an instrument window: black, a fixed bottom axis with a green grid every 10
// samples and lime labels, and one lane per channel stacked from the top, each with its
// own hidden 0-to-1 axis and a green grid at 0, 0.5 and 1. Every lane draws a lime step
// line with gaps. Nothing here can be zoomed or dragged; the window decides what is shown.
#pragma once

#include <qcustomplot.h>

#include "instruments/recorders.h"

namespace ovel {

class TraceChart : public QCustomPlot {
  Q_OBJECT

 public:
  explicit TraceChart(int lanes, QWidget* parent = nullptr);

  int lanes() const { return static_cast<int>(laneGraphs_.size()); }
  QCPGraph* laneGraph(int lane) const { return laneGraphs_.at(lane); }
  QCPAxis* laneAxis(int lane) const { return laneAxes_.at(lane); }
  QCPAxis* bottomAxis() const { return xAxis; }
  // The samples shown, [first, end): the recorder's page as last handed over.
  QCPRange page() const { return page_; }

  // Takes the recorder's page as the bottom axis range and each lane's samples on that
  // page as its line (lane i shows channel i). Does not replot.
  void ShowRecording(const TraceRecorder& recorder);

 protected:
  // Once the plot area is known, before drawing: stretches the bottom axis so that the
  // page's end falls on the last pixel column (its grid line shows, as the start's does),
  // and fits each lane's axis into its band.
  void updateLayout() override;

 private:
  QCPRange page_{0, TraceRecorder::kPageWidth};
  QVector<QCPAxis*> laneAxes_;
  QVector<QCPGraph*> laneGraphs_;
};

}  // namespace ovel
