// Whole-state runs for comparing two builds or two ways of reading the nets tick by tick:
// every example project with its program, and the full palette with a busy program, each
// with the hand on every device at fixed ticks and the clock and random seeds following
// simulated time, so that the same build always produces the same states.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/session.h"
#include "sound/headless_sound.h"

namespace ovel::bench {

struct HandAt {
  uint64_t tick;
  size_t component;
  int what;  // which operation, taken modulo what the device offers
};

class StateRun {
 public:
  StateRun();
  Session s;
  std::vector<HandAt> hands;
  std::vector<bool> repainted;  // per component: whether the last tick asked for a repaint

  // The hands due at this tick, then one tick of 1 ms; takes the repaint marks.
  void Tick();
  // A 64-bit digest of the whole state that shows: ports, device dumps, repaint marks,
  // run, recorders.
  uint64_t Digest() const;

 private:
  HeadlessSound sound_;
};

// The runs' names: the examples' file names (sorted), then "every item".
std::vector<std::string> StateRunNames(const std::string& examplesDir);
// A run ready to tick; nullptr (with the reason) when the example does not load.
std::unique_ptr<StateRun> MakeStateRun(const std::string& examplesDir, const std::string& name,
                                       std::string& error);

}  // namespace ovel::bench
