// How the scroll bar under a chart maps onto the recorder's bottom-axis page. The bar's
// value is the first sample shown; it reaches from the start of the recording to the page
// where the next sample goes (the page Run would jump to), and further if the page was
// put beyond that. While sampling the view follows the recording, so the bar is off.
#pragma once

#include "instruments/recorders.h"

namespace ovel {

struct PageScroll {
  int minimum = 0;
  int maximum = 0;
  int value = 0;
  int pageStep = 0;    // one page: a click in the trough turns the page
  int singleStep = 0;  // one grid division
  bool enabled = false;
};

// A scroll bar counts in int: recordings past about a billion samples are clamped
// to that range instead of wrapping.
PageScroll PageScrollFor(const TraceRecorder& recorder);

// The page that starts at `value` with the recorder's current page width.
TraceRecorder::Page PageAt(const TraceRecorder& recorder, int value);

}  // namespace ovel
