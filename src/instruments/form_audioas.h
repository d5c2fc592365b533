// The single-channel oscilloscope window "单通道示波器": one lane over the whole plot.
#pragma once

#include <memory>

#include "instruments/recorder_window.h"
#include "instruments/recorders.h"

namespace ovel {

class TFormAudioas : public RecorderWindow {
  Q_OBJECT

 public:
  explicit TFormAudioas(const Instruments& instruments, QWidget* parent = nullptr);
  explicit TFormAudioas(std::shared_ptr<TraceRecorder> recorder, QWidget* parent = nullptr);
};

}  // namespace ovel
