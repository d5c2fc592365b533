// A small circuit that gives both instrument windows something to show, driven tick by
// tick through the library exactly as the program drives it:
//   oscilloscope A  a NOT gate whose output feeds its own input (toggles every tick)
//   oscilloscope B  a potentiometer's wiper, moved up a step each tick (a ramp that
//                   starts again every kRampTicks ticks)
//   oscilloscope C  nothing (a gap)
//   oscilloscope D  and the single-channel oscilloscope: the microcontroller's PB0, which
//                   a program step turns over every kSquareHalfPeriod ticks
#pragma once

#include <memory>

#include "circuit/input_devices.h"
#include "circuit/mcu.h"
#include "instruments/recorders.h"
#include "sim/simulator.h"

namespace ovel::testing {

class DemoRecording {
 public:
  static constexpr int kRampTicks = 40;
  static constexpr int kSquareHalfPeriod = 10;
  static constexpr int kPb0 = 13;  // the microcontroller's pin index of PB0

  DemoRecording();
  DemoRecording(const DemoRecording&) = delete;
  DemoRecording& operator=(const DemoRecording&) = delete;
  ~DemoRecording();

  // Runs n simulation ticks; the wiper moves before each.
  void Tick(int n = 1);

  // The wiper's position at a given tick (counted from 0 since construction).
  static double RampAt(long tick);

  Instruments instruments;
  Simulator sim;
  TSimuOScopes* scope = nullptr;
  TSimuAudioas* audio = nullptr;
  TSimuResistance* pot = nullptr;

 private:
  class SquareWave;
  std::unique_ptr<SquareWave> program_;
  long ticks_ = 0;
};

}  // namespace ovel::testing
