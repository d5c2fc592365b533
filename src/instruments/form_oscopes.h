// The oscilloscope window "示波器": eight lanes, channel A at the top, H at the bottom.
#pragma once

#include <memory>

#include "instruments/recorder_window.h"
#include "instruments/recorders.h"

namespace ovel {

class TFormOScopes : public RecorderWindow {
  Q_OBJECT

 public:
  explicit TFormOScopes(const Instruments& instruments, QWidget* parent = nullptr);
  explicit TFormOScopes(std::shared_ptr<TraceRecorder> recorder, QWidget* parent = nullptr);
};

}  // namespace ovel
