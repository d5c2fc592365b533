// The page's run pacing from the library: the speeds offered (the desktop program's list)
// and the tick pacer that says how many ticks the time since the start asks for.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "sim/tick_pacer.h"

namespace {

ovel::TickPacer& ThePacer() {
  static ovel::TickPacer pacer;
  return pacer;
}

}  // namespace

extern "C" {

// The speeds: [[label, factor], ...], 0 standing for as fast as the machine allows.
EMSCRIPTEN_KEEPALIVE const char* ovel_speeds() {
  static std::string reply;
  nlohmann::json list = nlohmann::json::array();
  for (const ovel::SpeedChoice& s : ovel::kSpeedChoices) list.push_back({s.label, s.factor});
  reply = list.dump();
  return reply.c_str();
}

// Starts pacing at `now` (seconds) at `ticksPerSecond` (0: unpaced).
EMSCRIPTEN_KEEPALIVE void ovel_pacer_start(double now, double ticksPerSecond) {
  ThePacer().Start(now, ticksPerSecond);
}

// The ticks due at `now`, at most the pacer's cap (a double: the page's numbers).
EMSCRIPTEN_KEEPALIVE double ovel_pacer_due(double now) {
  return static_cast<double>(ThePacer().Due(now));
}

EMSCRIPTEN_KEEPALIVE void ovel_pacer_ran(double count, double now) {
  ThePacer().Ran(static_cast<int64_t>(count), now);
}

}  // extern "C"
