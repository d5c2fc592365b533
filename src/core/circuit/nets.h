// Net readers. A net is every pin joined to a pin through wires, closed toggle
// switches and held keypad keys. Nets are cached per topology version, so a read
// costs a lookup and a pass over the net's members; with caching off every read
// walks the graph afresh (the reference behaviour, kept for checks and benchmarks).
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

  DriverSummary Gather(const TSimuPortInfo& port) { return Summarize(Members(port)); }
  int ReadPin(const TSimuPortInfo& port);  // 1, 0, or -1 when undriven
  int ReadMcuPin(int pinIndex);            // 1 or 0; undriven reads 1
  double ReadMcuAnalog(int pinIndex);      // 0.0 .. 1.0
  NetSignal ClassifyNet(const TSimuPortInfo& port);

  void SetCaching(bool on) { caching_ = on; }
  bool caching() const { return caching_; }

 private:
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
  // Cached nets (CSR): net of each port, members of each net.
  std::vector<int> netOf_, netStart_;
  std::vector<TSimuPortInfo*> netMembers_;
  // Scratch for uncached walks.
  std::vector<uint8_t> visited_;
  std::vector<int> stack_;
  std::vector<TSimuPortInfo*> walked_;
};

}  // namespace ovel
