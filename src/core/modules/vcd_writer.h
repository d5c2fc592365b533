// Value Change Dump text (IEEE 1364 VCD, as GTKWave and other wave viewers read it),
// streamed: declare the variables, begin, then give the values time by time. Only
// values that changed since the previous time are written.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ovel {

class VcdWriter {
 public:
  enum class Type : uint8_t { Wire, Real };  // a 1-bit wire, or a 64-bit real

  explicit VcdWriter(std::ostream& out) : out_(out) {}

  // A variable named `name` in module `scope` (scopes appear in the order first used).
  // Returns its handle; only before Begin.
  int Declare(const std::string& scope, const std::string& name, Type type);

  // Writes the header. `timescale` is a VCD time unit such as "10 ms".
  void Begin(std::string_view timescale, std::string_view comment);
  // Moves to a later time; the values given next belong to it.
  void At(uint64_t time);
  void Bit(int var, char value);  // '0', '1', 'x' or 'z'
  void Real(int var, double value);
  // Goes back to an earlier time after the caller cut the stream back to just after that
  // time's values (a rewound run): the values given next, until the next At, are taken
  // as the ones the stream already holds for it and are not written again.
  void Rewind(uint64_t time);
  // Closes the dump at `time`, so the last values have a length in the viewer.
  void End(uint64_t time);

  // The VCD time unit ("1 s", "10 ms", ...) closest to one tick of `seconds`.
  static std::string TimescaleFor(double seconds);

 private:
  struct Var {
    std::string scope, name, code;
    Type type;
    bool written = false;
    char bit = 0;
    double real = 0.0;
  };
  void Stamp();
  static std::string Code(size_t index);

  std::ostream& out_;
  std::vector<Var> vars_;
  uint64_t time_ = 0;
  bool begun_ = false;
  bool stamped_ = false;     // "#time" written for the current time
  bool inDumpvars_ = false;  // the initial values are inside $dumpvars ... $end
  bool silent_ = false;      // values only remembered (after Rewind)
};

}  // namespace ovel
