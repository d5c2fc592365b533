// Plain state as bytes: what a snapshot of the session is made of. Each piece of state
// names its fields once (OVEL_STATE for a plain class, OVEL_COMPONENT_STATE for a
// component kind) and the same list writes and reads them, so saving and restoring can
// never disagree on the order. Numbers, enumerations and arrays of them are copied as
// they are; strings, vectors and optionals carry their size; anything else must name
// its own fields. Structs are never copied whole, so padding bytes never reach a
// snapshot and two snapshots of the same state are the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ovel {

class StateWriter;
class StateReader;

template <typename T>
concept RawState = std::is_arithmetic_v<T> || std::is_enum_v<T>;
template <typename T>
concept NamedState = requires(const T& c, T& m, StateWriter& w, StateReader& r) {
  c.SaveState(w);
  m.LoadState(r);
};

class StateWriter {
 public:
  explicit StateWriter(std::string& bytes) : bytes_(bytes) {}

  template <typename... T>
  void Put(const T&... values) {
    (One(values), ...);
  }

 private:
  void Raw(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
  template <RawState T>
  void One(const T& v) {
    Raw(&v, sizeof v);
  }
  template <typename T, size_t N>
  void One(const std::array<T, N>& a) {
    if constexpr (RawState<T>)
      Raw(a.data(), sizeof(T) * N);
    else
      for (const T& v : a) One(v);
  }
  void One(const std::string& s) {
    One(static_cast<uint64_t>(s.size()));
    Raw(s.data(), s.size());
  }
  template <typename T>
  void One(const std::vector<T>& v) {
    One(static_cast<uint64_t>(v.size()));
    for (const T& e : v) One(e);
  }
  template <typename T>
  void One(const std::optional<T>& o) {
    One(o.has_value());
    if (o) One(*o);
  }
  template <NamedState T>
  void One(const T& v) {
    v.SaveState(*this);
  }

  std::string& bytes_;
};

// Reads what a StateWriter wrote, in the same order. Reading past the end or a size that
// cannot be right marks the reader failed and leaves the remaining fields as they were.
class StateReader {
 public:
  explicit StateReader(std::string_view bytes) : bytes_(bytes) {}

  template <typename... T>
  void Get(T&... values) {
    (One(values), ...);
  }
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  bool Raw(void* p, size_t n) {
    if (!ok_ || bytes_.size() - at_ < n) return ok_ = false;
    std::memcpy(p, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }
  template <RawState T>
  void One(T& v) {
    Raw(&v, sizeof v);
  }
  template <typename T, size_t N>
  void One(std::array<T, N>& a) {
    if constexpr (RawState<T>)
      Raw(a.data(), sizeof(T) * N);
    else
      for (T& v : a) One(v);
  }
  // A count that the remaining bytes could hold (each element takes at least one byte).
  bool Count(uint64_t& n) {
    if (!Raw(&n, sizeof n)) return false;
    if (n > bytes_.size() - at_) return ok_ = false;
    return true;
  }
  void One(std::string& s) {
    uint64_t n = 0;
    if (!Count(n)) return;
    s.assign(bytes_.data() + at_, static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
  }
  template <typename T>
  void One(std::vector<T>& v) {
    uint64_t n = 0;
    if (!Count(n)) return;
    v.resize(static_cast<size_t>(n));
    for (T& e : v) One(e);
  }
  template <typename T>
  void One(std::optional<T>& o) {
    bool has = false;
    One(has);
    if (!has) {
      o.reset();
      return;
    }
    if (!o) o.emplace();
    One(*o);
  }
  template <NamedState T>
  void One(T& v) {
    v.LoadState(*this);
  }

  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace ovel

// The fields of a plain class's state, written and read in this order.
#define OVEL_STATE(...)                            \
  void SaveState(::ovel::StateWriter& out) const { \
    out.Put(__VA_ARGS__);                          \
  }                                                \
  void LoadState(::ovel::StateReader& in) {        \
    in.Get(__VA_ARGS__);                           \
  }

// The fields of a component kind's device state (besides its port records, which every
// component saves). A kind with state of its own lists all of it here; the snapshot
// tests compare full state dumps after a restore, so a field left out shows.
#define OVEL_COMPONENT_STATE(...)                            \
  void SaveFields(::ovel::StateWriter& out) const override { \
    out.Put(__VA_ARGS__);                                    \
  }                                                          \
  void LoadFields(::ovel::StateReader& in) override {        \
    in.Get(__VA_ARGS__);                                     \
  }
