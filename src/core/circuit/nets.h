// Net readers. A net is every pin joined to a pin through wires, closed toggle
// switches and held keypad keys. Nets are cached per topology version, and in a tick
// each net's driver summary is made once and kept while the net's pins keep their
// values (see BeginTick): a read costs the same whatever the size of its net. Outside a
// tick a read sums up the net's members. With caching off every read walks the graph
// afresh (the reference behaviour, kept for checks and benchmarks).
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

// Adds one driver's part to a summary.
inline void AddDriver(DriverSummary& s, const TSimuPortInfo& p) {
  switch (p.kind) {
    case PortKind::ANALOG_OUT:
      ++s.analog;
      if (p.analog < 0.5) s.high = false;
      s.minAnalog = std::min(s.minAnalog, p.analog);
      break;
    case PortKind::DIGITAL_OUT:
      ++s.digital;
      if (p.level < 1) {
        s.high = false;
        s.anyDigitalLow = true;
      }
      break;
    case PortKind::MOTOR_PWM_OUT:
      if (s.motor++ == 0) s.motorValue = p.analog;
      break;
    case PortKind::SERVO_PWM_OUT:
      if (s.servo++ == 0) s.servoValue = p.analog;
      break;
    default:
      break;
  }
}

// Inline so that each reader keeps only the parts of the summary it uses.
inline DriverSummary Summarize(std::span<TSimuPortInfo* const> members) {
  DriverSummary s;
  for (const TSimuPortInfo* p : members) AddDriver(s, *p);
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

  DriverSummary Gather(const TSimuPortInfo& port) { return Summary(port); }
  // The same, kept where it was made: valid until the next read.
  const DriverSummary& Summary(const TSimuPortInfo& port) {
    Refresh();
    ++reads_;
    if (inTick_) {
      const int net = ListedNet(port);
      if (net >= 0) {
        const auto n = static_cast<size_t>(net);
        if (!summaryKept_[n]) FillSummary(net);
        return summary_[n];
      }
    }
    return Uncached(port);
  }
  // 1, 0, or -1 when undriven. The most frequent read, inline: in a tick, a read of a net
  // that kept its values costs a few loads.
  int ReadPin(const TSimuPortInfo& port) {
    Refresh();
    if (inTick_) {
      const int net = ListedNet(port);
      if (net >= 0) {
        ++reads_;
        const int8_t pin = netPin_[static_cast<size_t>(net)];
        return pin != kUnknown ? pin : Fill(net);
      }
    }
    return ReadPinUncached(port);
  }
  int ReadMcuPin(int pinIndex);        // 1 or 0; undriven reads 1
  double ReadMcuAnalog(int pinIndex);  // 0.0 .. 1.0
  NetSignal ClassifyNet(const TSimuPortInfo& port);

  void SetCaching(bool on) {
    // What was kept before caching went off may be stale now.
    if (on && !caching_) {
      std::fill(netPin_.begin(), netPin_.end(), kUnknown);
      std::fill(summaryKept_.begin(), summaryKept_.end(), 0);
    }
    caching_ = on;
    if (!on) inTick_ = false;
  }
  bool caching() const { return caching_; }
  // Reads so far (for the benchmarks' counts).
  uint64_t reads() const { return reads_; }

  // Brackets one tick. A net's summary is kept from tick to tick while no member's kind
  // and no driver's value changed: BeginTick compares every pin of a net of two or more
  // with what it was when last compared, however it changed (a commit, the hand, a
  // restore, a direct write), and drops what it kept for the nets that changed. Within a tick the
  // values change only by an MCU pin's direction, which the program sets just before it reads the
  // pin (ReadMcuPin and ReadMcuAnalog therefore sum up afresh, and the next BeginTick sees it).
  [[gnu::noinline]] void BeginTick();
  void EndTick() { inTick_ = false; }

 private:
  struct PinEntry {
    const TSimuPortInfo* pin;
    int net;
  };
  // A pin of a net of two or more, with its kind and values as BeginTick last saw them.
  struct Watched {
    const TSimuPortInfo* pin;
    int net;
    PortKind kind;
    int32_t level;
    double analog;
  };
  // A net's entry in netPin_ until the answer is made.
  static constexpr int8_t kUnknown = 2;

  // The port's net, -1 when it is not a pin of a listed component.
  int ListedNet(const TSimuPortInfo& port) const {
    if (static_cast<uint32_t>(port.id) >= pinCount_) return -1;
    const PinEntry& e = pinAt_[static_cast<size_t>(port.id)];
    return e.pin == &port ? e.net : -1;
  }
  // What ReadPin answers for a net, and its whole summary, each made from the members
  // and kept until the net changes; not kept for a net of one pin, which costs as little
  // to sum up as to look up (and so its pin needs no comparing each tick).
  [[gnu::noinline]] int8_t Fill(int net);
  [[gnu::noinline]] void FillSummary(int net);
  // Sums up the port's net outside a tick (or walking afresh, with caching off).
  [[gnu::noinline]] const DriverSummary& Uncached(const TSimuPortInfo& port);
  [[gnu::noinline]] int ReadPinUncached(const TSimuPortInfo& port);
  // An MCU pin's net summed up afresh (and kept, in a tick).
  const DriverSummary& Fresh(const TSimuPortInfo& port);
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
  // By port id as of the last rebuild: the circuit's pin and its net.
  std::vector<PinEntry> pinAt_;
  uint32_t pinCount_ = 0;
  // Cached nets (CSR): members of each net.
  std::vector<int> netStart_;
  std::vector<TSimuPortInfo*> netMembers_;
  // Per net: what ReadPin answers (kUnknown until it is made), whether the summary is
  // kept, and the summary; used only in a tick (inTick_, never with caching off).
  std::vector<int8_t> netPin_;
  std::vector<uint8_t> summaryKept_;
  std::vector<DriverSummary> summary_;
  std::vector<Watched> watched_;
  bool inTick_ = false;
  uint64_t reads_ = 0;
  DriverSummary uncached_;
  // Scratch for uncached walks.
  std::vector<uint8_t> visited_;
  std::vector<int> stack_;
  std::vector<TSimuPortInfo*> walked_;
};

}  // namespace ovel
