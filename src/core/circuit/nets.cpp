/*
 * Groups the circuit's pins into nets and answers what the drivers on a net amount to. When the
 * topology version moves, the next read or tick runs Rebuild, which joins pins over wires and made
 * contacts and lays the nets out as flat tables. BeginTick drops the kept answers of nets whose
 * pins changed, and reads within the tick make them again through Fill and FillSummary. Outside a
 * tick the members are summed up for each read. With caching off, Walk finds them afresh from the
 * wire tables of the last Rebuild, asking each contact again.
 */
#include "circuit/nets.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "circuit/circuit.h"

namespace ovel {

namespace {

// Partner pin index p of a contact pin, when that contact is made. Pins without
// partners (almost all) cost one comparison; the owner is asked only about the others.
template <typename Visit>
void ForEachClosedPartner(const TSimuPortInfo& port, Visit visit) {
  // Slot 0 decides: a negative there hides any partner in a later slot, so the list must be filled
  // from the front. Negative later slots are merely skipped.
  if (port.partners[0] < 0) return;
  for (const int8_t partner : port.partners)
    if (partner >= 0 && port.owner->ContactMade(port.pinIndex, partner)) visit(partner);
}

// A double's bits (std::bit_cast is missing from the WebAssembly build's library).
uint64_t BitsOf(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Root of x, a root being its own parent. Each step also points x at its grandparent, which
// shortens later searches: with 3→2→1→0, Find(3) visits 3, 1 and 0 and leaves 3 pointing at 1.
int Find(std::vector<int>& parent, int x) {
  while (parent[x] != x) {
    parent[x] = parent[parent[x]];
    x = parent[x];
  }
  return x;
}

}  // namespace

// Relies on a pin's id being its index in circuit_.pins(): wires are entered by id, while the
// loops count indices.
void Nets::Rebuild() {
  version_ = topologyVersion_;
  const auto& pins = circuit_.pins();
  const int n = static_cast<int>(pins.size());

  // Wire adjacency, both directions.
  adjStart_.assign(static_cast<size_t>(n) + 1, 0);
  // Wires with a loose end join nothing. Counting and filling must apply the same test, or the
  // second pass would write outside the ranges the first one sized.
  auto attached = [](const Wire& w) { return w.src.valid() && w.dst.valid(); };
  for (const Wire& w : circuit_.wires()) {
    if (!attached(w)) continue;
    ++adjStart_[static_cast<size_t>(w.src.port().id) + 1];
    ++adjStart_[static_cast<size_t>(w.dst.port().id) + 1];
  }
  // Counts were entered one place up, so the running sum turns them into start offsets. Wires 0-1
  // and 1-2 count as 0 1 2 1 and sum to 0 1 3 4: the neighbours of pin 1 are entries 1 and 2.
  std::partial_sum(adjStart_.begin(), adjStart_.end(), adjStart_.begin());
  adj_.resize(static_cast<size_t>(adjStart_.back()));
  std::vector<int> fill(adjStart_.begin(), adjStart_.end() - 1);
  for (const Wire& w : circuit_.wires()) {
    if (!attached(w)) continue;
    int a = w.src.port().id, b = w.dst.port().id;
    adj_[static_cast<size_t>(fill[static_cast<size_t>(a)]++)] = b;
    adj_[static_cast<size_t>(fill[static_cast<size_t>(b)]++)] = a;
  }

  // Union-find over wires and made contacts.
  std::vector<int> parent(static_cast<size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  // The lower root wins, so a root is the lowest pin of its set. Each wire is met from both ends,
  // and the second time changes nothing.
  auto unite = [&](int a, int b) {
    a = Find(parent, a);
    b = Find(parent, b);
    if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
  };
  for (int i = 0; i < n; ++i)
    for (int k = adjStart_[static_cast<size_t>(i)]; k < adjStart_[static_cast<size_t>(i) + 1]; ++k)
      unite(i, adj_[static_cast<size_t>(k)]);
  // Contacts are frozen into the nets here, so a switch or key that changes must move the topology
  // version to be noticed by cached reads.
  for (int i = 0; i < n; ++i) {
    const TSimuPortInfo& p = *pins[static_cast<size_t>(i)];
    ForEachClosedPartner(p, [&](int partner) { unite(i, p.owner->port(partner).id); });
  }

  // Nets as CSR, numbered by their lowest member, members ascending.
  std::vector<int> netOf(static_cast<size_t>(n), -1);
  std::vector<int> rootNet(static_cast<size_t>(n), -1);
  std::vector<int> counts;
  // Going up by pin id numbers each net when its lowest pin turns up. Four pins with a wire 0-2
  // give nets 0 1 0 2, counts 2 1 1 and members 0 2 1 3.
  for (int i = 0; i < n; ++i) {
    int r = Find(parent, i);
    if (rootNet[static_cast<size_t>(r)] < 0) {
      rootNet[static_cast<size_t>(r)] = static_cast<int>(counts.size());
      counts.push_back(0);
    }
    netOf[static_cast<size_t>(i)] = rootNet[static_cast<size_t>(r)];
    ++counts[static_cast<size_t>(netOf[static_cast<size_t>(i)])];
  }
  netStart_.assign(counts.size() + 1, 0);
  for (size_t k = 0; k < counts.size(); ++k) netStart_[k + 1] = netStart_[k] + counts[k];
  netMembers_.resize(static_cast<size_t>(n));
  std::vector<int> pos(netStart_.begin(), netStart_.end() - 1);
  for (int i = 0; i < n; ++i)
    netMembers_[static_cast<size_t>(pos[static_cast<size_t>(netOf[static_cast<size_t>(i)])]++)] =
        pins[static_cast<size_t>(i)];

  pinAt_.resize(static_cast<size_t>(n));
  pinCount_ = static_cast<uint32_t>(n);
  for (int i = 0; i < n; ++i)
    pinAt_[static_cast<size_t>(i)] = {pins[static_cast<size_t>(i)], netOf[static_cast<size_t>(i)]};
  // Net numbers may now mean other pins, so every kept answer goes. Old contents of summary_ can
  // stay, since summaryKept_ guards them.
  netPin_.assign(counts.size(), kUnknown);
  summary_.resize(counts.size());
  summaryKept_.assign(counts.size(), 0);
  watched_.clear();
  // Only pins of shared nets are watched. Fill and FillSummary must therefore keep nothing for a
  // net of one pin, as no comparison would ever drop it.
  for (int i = 0; i < n; ++i) {
    const TSimuPortInfo& p = *pins[static_cast<size_t>(i)];
    const int net = netOf[static_cast<size_t>(i)];
    if (counts[static_cast<size_t>(net)] > 1)
      watched_.push_back({&p, net, p.kind, p.level, p.analog});
  }
  visited_.assign(static_cast<size_t>(n), 0);
  // Walk marks a pin before pushing it, so neither list can outgrow n and walking doesn't
  // allocate.
  stack_.reserve(static_cast<size_t>(n));
  walked_.reserve(static_cast<size_t>(n));
}

void Nets::Walk(int start) {
  // A fresh depth-first walk over wires and made contacts, as every read did before caching.
  const auto& pins = circuit_.pins();
  std::fill(visited_.begin(), visited_.end(), 0);
  stack_.clear();
  stack_.push_back(start);
  visited_[static_cast<size_t>(start)] = 1;
  while (!stack_.empty()) {
    int i = stack_.back();
    stack_.pop_back();
    for (int k = adjStart_[static_cast<size_t>(i)]; k < adjStart_[static_cast<size_t>(i) + 1];
         ++k) {
      int j = adj_[static_cast<size_t>(k)];
      if (!visited_[static_cast<size_t>(j)]) {
        visited_[static_cast<size_t>(j)] = 1;
        stack_.push_back(j);
      }
    }
    const TSimuPortInfo& p = *pins[static_cast<size_t>(i)];
    // A contact is followed only from the pin that lists it, while Rebuild joins both ways. The
    // two agree as long as partners list each other.
    ForEachClosedPartner(p, [&](int partner) {
      int j = p.owner->port(partner).id;
      if (!visited_[static_cast<size_t>(j)]) {
        visited_[static_cast<size_t>(j)] = 1;
        stack_.push_back(j);
      }
    });
  }
  // Collected by index rather than in visiting order, which gives the ascending ids that Members
  // promises.
  walked_.clear();
  for (size_t i = 0; i < visited_.size(); ++i)
    if (visited_[i]) walked_.push_back(pins[i]);
}

void Nets::BeginTick() {
  if (!caching_) {
    inTick_ = false;
    return;
  }
  Refresh();
  // An input whose level moves is passed over with its old snapshot. That can't hide a change:
  // once it becomes a driver, its kind differs. The loop goes on after a hit because each changed
  // pin needs its own snapshot renewed.
  for (Watched& w : watched_) {
    const TSimuPortInfo& p = *w.pin;
    // Bit for bit, so that a NaN compares equal to itself and -0.0 differs from 0.0.
    if (p.kind == w.kind &&
        (!IsDriver(p.kind) || (p.level == w.level && BitsOf(p.analog) == BitsOf(w.analog))))
      continue;
    w.kind = p.kind;
    w.level = p.level;
    w.analog = p.analog;
    netPin_[static_cast<size_t>(w.net)] = kUnknown;
    summaryKept_[static_cast<size_t>(w.net)] = 0;
  }
  inTick_ = true;
}

// One low driver pulls the net low: analog 0.7 with a digital 0 gives 0. Pulse drivers don't
// count, so a net with only those answers -1. The negated test lets NaN pass as high, matching
// AddDriver.
int8_t Nets::Fill(int net) {
  const auto n = static_cast<size_t>(net);
  int drivers = 0;
  bool high = true;
  for (int k = netStart_[n]; k < netStart_[n + 1]; ++k) {
    const TSimuPortInfo& p = *netMembers_[static_cast<size_t>(k)];
    if (p.kind == PortKind::DIGITAL_OUT) {
      ++drivers;
      high &= p.level >= 1;
    } else if (p.kind == PortKind::ANALOG_OUT) {
      ++drivers;
      high &= !(p.analog < 0.5);
    }
  }
  const auto pin = static_cast<int8_t>(drivers == 0 ? -1 : high ? 1 : 0);
  if (netStart_[n + 1] - netStart_[n] > 1) netPin_[n] = pin;
  return pin;
}

void Nets::FillSummary(int net) {
  const auto n = static_cast<size_t>(net);
  const int begin = netStart_[n];
  const int end = netStart_[n + 1];
  // Stored even for a single pin, because the callers return a reference to this slot; the flag
  // then stays 0 and the next read makes it again.
  summary_[n] = Summarize({netMembers_.data() + begin, static_cast<size_t>(end - begin)});
  summaryKept_[n] = end - begin > 1;
}

const DriverSummary& Nets::Uncached(const TSimuPortInfo& port) {
  uncached_ = Summarize(Members(port));
  return uncached_;
}

const DriverSummary& Nets::Fresh(const TSimuPortInfo& port) {
  Refresh();
  ++reads_;
  const int net = inTick_ ? ListedNet(port) : -1;
  if (net < 0) return Uncached(port);
  // Renews both kept answers, so a later ReadPin or Summary in this tick agrees with what the
  // program just saw.
  Fill(net);
  FillSummary(net);
  return summary_[static_cast<size_t>(net)];
}

std::span<TSimuPortInfo* const> Nets::Members(const TSimuPortInfo& port) {
  Refresh();
  const int net = ListedNet(port);
  if (net < 0) return {};  // not a pin of a listed component
  // The net number serves here only to prove that the port is listed, which Walk needs before it
  // indexes by id.
  if (!caching_) {
    Walk(port.id);
    return walked_;
  }
  return {netMembers_.data() + netStart_[static_cast<size_t>(net)],
          static_cast<size_t>(netStart_[static_cast<size_t>(net) + 1] -
                              netStart_[static_cast<size_t>(net)])};
}

size_t Nets::CollectNet(const TSimuPortInfo& port, std::vector<int>& list) {
  for (const TSimuPortInfo* p : Members(port)) list.push_back(p->id);
  return list.size();
}

int Nets::ReadPinUncached(const TSimuPortInfo& port) {
  const DriverSummary& s = Summary(port);
  // high starts out true, so an undriven net has to be caught first or it would read 1.
  if (s.levelDrivers() == 0) return -1;
  return s.high ? 1 : 0;
}

const TSimuPortInfo* Nets::McuPort(int pinIndex) const {
  const Component* mcu = circuit_.mcu();
  if (!mcu || pinIndex < 0 || pinIndex >= mcu->pinCount()) return nullptr;
  return &mcu->port(pinIndex);
}

int Nets::ReadMcuPin(int pinIndex) {
  const TSimuPortInfo* p = McuPort(pinIndex);
  if (!p) return 1;
  const DriverSummary& s = Fresh(*p);
  return s.levelDrivers() == 0 || s.high ? 1 : 0;
}

// Undriven gives 0.0 here, though ReadMcuPin gives 1 for the same net. The minimum starts at 1.0,
// so digital highs alone read 1.0, and a high beside analog 0.3 reads 0.3.
double Nets::ReadMcuAnalog(int pinIndex) {
  const TSimuPortInfo* p = McuPort(pinIndex);
  if (!p) return 0.0;
  const DriverSummary& s = Fresh(*p);
  if (s.levelDrivers() == 0 || s.anyDigitalLow) return 0.0;
  return s.minAnalog;
}

NetSignal Nets::ClassifyNet(const TSimuPortInfo& port) {
  const DriverSummary& s = Summary(port);
  const int levels = s.levelDrivers();
  if (levels + s.motor + s.servo == 0) return {SignalKind::Open, 0.0};
  if (s.motor == 1 && levels + s.servo == 0) return {SignalKind::MotorPulse, s.motorValue};
  if (s.servo == 1 && levels + s.motor == 0) return {SignalKind::ServoPulse, s.servoValue};
  // Two motor pulses, or a pulse beside a level, failed both tests above and end here. Past this
  // line only level drivers remain.
  if (s.motor + s.servo > 0) return {SignalKind::Conflict, 0.0};
  return {SignalKind::Level, s.anyDigitalLow ? 0.0 : s.minAnalog};
}

}  // namespace ovel
