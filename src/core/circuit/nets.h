// Net readers. A net is every pin joined to a pin through wires, closed toggle
// switches and held keypad keys. Nets are cached per topology version. During a tick
// every reader sees the values committed before it, so each net's driver summary is
// made at its first read in the tick and the net's other readers take it as it is:
// a read costs the same whatever the size of its net. Outside a tick a read sums up
// the net's members. With caching off every read walks the graph afresh (the
// reference behaviour, kept for checks and benchmarks).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "circuit/port.h"

namespace ovel {

class Circuit;

// What a net carries, as an instrument or a meter sees it.
enum class SignalKind : uint8_t {
  Level = 0,       // level drivers only: value is the level, 0.0 .. 1.0
  ServoPulse = 1,  // one servo pulse driver and nothing else: value is its pulse
  MotorPulse = 2,  // one motor pulse driver and nothing else: value is its pulse
  Conflict = 3,    // pulses mixed with other drivers
  Open = 4,        // nothing drives the net
};

struct NetSignal {
  SignalKind kind = SignalKind::Open;
  double value = 0.0;
};

// What the drivers on one net amount to.
struct DriverSummary {
  int analog = 0;    // ANALOG_OUT drivers
  int digital = 0;   // DIGITAL_OUT drivers
  int motor = 0;     // MOTOR_PWM_OUT drivers
  int servo = 0;     // SERVO_PWM_OUT drivers
  bool high = true;  // every analog >= 0.5 and every level >= 1
  bool anyDigitalLow = false;
  double minAnalog = 1.0;   // min of 1.0 and every analog driver's value
  double motorValue = 0.0;  // the first motor driver's value
  double servoValue = 0.0;  // the first servo driver's value

  int levelDrivers() const { return analog + digital; }
};

// Inline so that each reader keeps only the parts of the summary it uses.
inline DriverSummary Summarize(std::span<TSimuPortInfo* const> members) {
  DriverSummary s;
  for (const TSimuPortInfo* p : members) {
    switch (p->kind) {
      case PortKind::ANALOG_OUT:
        ++s.analog;
        if (p->analog < 0.5) s.high = false;
        s.minAnalog = std::min(s.minAnalog, p->analog);
        break;
      case PortKind::DIGITAL_OUT:
        ++s.digital;
        if (p->level < 1) {
          s.high = false;
          s.anyDigitalLow = true;
        }
        break;
      case PortKind::MOTOR_PWM_OUT:
        if (s.motor++ == 0) s.motorValue = p->analog;
        break;
      case PortKind::SERVO_PWM_OUT:
        if (s.servo++ == 0) s.servoValue = p->analog;
        break;
      default:
        break;
    }
  }
  return s;
}

class Nets {
 public:
  Nets(const Circuit& circuit, const uint64_t& topologyVersion)
      : circuit_(circuit), topologyVersion_(topologyVersion) {}

  // Members of the port's net, ascending by port id. Valid until the next read.
  std::span<TSimuPortInfo* const> Members(const TSimuPortInfo& port);
  // Appends the port ids of the net to list, ascending; returns the list's new size.
  size_t CollectNet(const TSimuPortInfo& port, std::vector<int>& list);

  DriverSummary Gather(const TSimuPortInfo& port) {
    Refresh();
    if (live_ != 0 && caching_ && Listed(port)) {
      NetCache& c = cache_[static_cast<size_t>(netOf_[static_cast<size_t>(port.id)])];
      if (c.tick == live_) return c.summary;
    }
    return GatherFresh(port);
  }
  int ReadPin(const TSimuPortInfo& port);  // 1, 0, or -1 when undriven
  int ReadMcuPin(int pinIndex);            // 1 or 0; undriven reads 1
  double ReadMcuAnalog(int pinIndex);      // 0.0 .. 1.0
  NetSignal ClassifyNet(const TSimuPortInfo& port);

  void SetCaching(bool on) { caching_ = on; }
  bool caching() const { return caching_; }

  // Brackets one tick: between the two, the values a read sees change only by the
  // commit after EndTick, except an MCU pin's direction, which the program sets just
  // before it reads the pin (ReadMcuPin and ReadMcuAnalog therefore sum up afresh).
  void BeginTick() { live_ = ++ticks_; }
  void EndTick() { live_ = 0; }

 private:
  struct NetCache {
    DriverSummary summary;
    uint64_t tick = 0;  // the tick the summary was made in
  };

  bool Listed(const TSimuPortInfo& port) const {
    return port.id >= 0 && port.id < static_cast<int>(pinAt_.size()) &&
           pinAt_[static_cast<size_t>(port.id)] == &port;
  }
  // Sums up the net's members, and keeps the summary for the rest of the tick.
  [[gnu::noinline]] DriverSummary GatherFresh(const TSimuPortInfo& port);

  // Reads check the topology version on every call, so keep that check inline. The rebuild
  // and the plain walk stay out of line: inlined into a read (as link-time optimisation
  // does with a single caller), they would give every read their stack frame and locals.
  void Refresh() {
    if (version_ != topologyVersion_) Rebuild();
  }
  [[gnu::noinline]] void Rebuild();
  [[gnu::noinline]] void Walk(int start);
  const TSimuPortInfo* McuPort(int pinIndex) const;

  const Circuit& circuit_;
  const uint64_t& topologyVersion_;
  bool caching_ = true;
  uint64_t version_ = 0;
  // Wire adjacency (CSR by port id).
  std::vector<int> adjStart_, adj_;
  // The circuit's pins by port id as of the last rebuild.
  std::vector<const TSimuPortInfo*> pinAt_;
  // Cached nets (CSR): net of each port, members of each net.
  std::vector<int> netOf_, netStart_;
  std::vector<TSimuPortInfo*> netMembers_;
  // Per net: its summary in the tick that is running (live_), 0 outside a tick.
  std::vector<NetCache> cache_;
  uint64_t ticks_ = 0, live_ = 0;
  // Scratch for uncached walks.
  std::vector<uint8_t> visited_;
  std::vector<int> stack_;
  std::vector<TSimuPortInfo*> walked_;
};

}  // namespace ovel
