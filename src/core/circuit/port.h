// Port records: one per pin, with the current values every reader sees and the
// next values that writers set during a tick and the commit copies over.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovel {

class Component;

enum class PortKind : uint8_t {
  ANALOG_IN = 0,
  ANALOG_OUT = 1,
  DIGITAL_IN = 2,
  DIGITAL_OUT = 3,
  DIGITAL_BID = 4,
  SWITCH_CONN = 5,
  SERVO_PWM_IN = 6,
  SERVO_PWM_OUT = 7,
  MOTOR_PWM_IN = 8,
  MOTOR_PWM_OUT = 9,
  SCOPE_IN = 10,
};
inline constexpr int kPortKindCount = 11;

// The enumeration's own names, in code order.
const char* PortKindName(PortKind kind);

struct TSimuPortInfo {
  PortKind kind = PortKind::ANALOG_IN;
  uint8_t ownerType = 0;
  Component* owner = nullptr;
  int32_t level = 0;
  double analog = 0.0;
  PortKind nextKind = PortKind::ANALOG_IN;
  int32_t nextLevel = 0;
  double nextAnalog = 0.0;
  int32_t pinIndex = 0;
  // Switch contacts: pin indices (within the owner) this pin can be joined to, filled from the
  // front, -1 for none; the owner says when a contact is made (Component::ContactMade).
  std::array<int8_t, 4> partners{-1, -1, -1, -1};
  // Position in the circuit's flat pin list; maintained by Circuit.
  int32_t id = -1;
};

// Writers queue records here during a tick; the tick commits them at its end.
class PendingPorts {
 public:
  void Reserve(size_t n) { list_.reserve(n); }
  void Clear() { list_.clear(); }
  void Add(TSimuPortInfo& port) { list_.push_back(&port); }
  void Commit();
  size_t size() const { return list_.size(); }
  const std::vector<TSimuPortInfo*>& entries() const { return list_; }

 private:
  std::vector<TSimuPortInfo*> list_;
};

// Writes a digital output value for the next commit.
inline void QueuePort(PendingPorts& pending, TSimuPortInfo& port, PortKind kind, int32_t level) {
  port.nextKind = kind;
  port.nextLevel = level;
  pending.Add(port);
}

// Writes an analog or pulse output value for the next commit.
inline void QueuePortAnalog(PendingPorts& pending, TSimuPortInfo& port, PortKind kind,
                            double analog) {
  port.nextKind = kind;
  port.nextAnalog = analog;
  pending.Add(port);
}

inline bool IsDriver(PortKind k) {
  return k == PortKind::ANALOG_OUT || k == PortKind::DIGITAL_OUT || k == PortKind::SERVO_PWM_OUT ||
         k == PortKind::MOTOR_PWM_OUT;
}

}  // namespace ovel
