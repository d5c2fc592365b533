/*
 * Streams signal values as VCD text, writing a value only when it differs from the last one given
 * for that variable. Calls run Declare, Begin, then At followed by Bit or Real for each time, and
 * End. The current time is shared state: its stamp is held back until a value needs it, so a time
 * without changes leaves no trace in the output.
 */
#include "modules/vcd_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "circuit/float_chars.h"

namespace ovel {

int VcdWriter::Declare(const std::string& scope, const std::string& name, Type type) {
  if (begun_) return -1;
  vars_.push_back({scope, name, Code(vars_.size()), type});
  return static_cast<int>(vars_.size()) - 1;
}

// Base 94 with the lowest digit first: index 0 gives !, 93 gives ~, and 94 gives ! followed by a
// double quote. Distinct indexes give distinct codes.
std::string VcdWriter::Code(size_t index) {
  // Identifier codes are short strings of the printable characters '!' to '~'.
  std::string s;
  do {
    s += static_cast<char>('!' + index % 94);
    index /= 94;
  } while (index > 0);
  return s;
}

void VcdWriter::Begin(std::string_view timescale, std::string_view comment) {
  if (begun_) return;
  begun_ = true;
  out_ << "$version ovelsimu 3.0 $end\n";
  if (!comment.empty()) out_ << "$comment " << comment << " $end\n";
  out_ << "$timescale " << timescale << " $end\n";
  out_ << "$scope module ovelsimu $end\n";
  std::vector<std::string> scopes;
  // Variables of one scope may be declared between those of another, so the scopes are collected
  // first and each is written as one block.
  for (const Var& v : vars_)
    if (std::find(scopes.begin(), scopes.end(), v.scope) == scopes.end()) scopes.push_back(v.scope);
  for (const std::string& scope : scopes) {
    out_ << "$scope module " << scope << " $end\n";
    for (const Var& v : vars_) {
      if (v.scope != scope) continue;
      out_ << "$var " << (v.type == Type::Wire ? "wire 1 " : "real 64 ") << v.code << ' ' << v.name
           << " $end\n";
    }
    out_ << "$upscope $end\n";
  }
  out_ << "$upscope $end\n$enddefinitions $end\n";
  // The values given at time 0 are the initial dump.
  out_ << "#0\n$dumpvars\n";
  time_ = 0;
  stamped_ = true;
  inDumpvars_ = true;
}

void VcdWriter::At(uint64_t time) {
  // An equal or earlier time is ignored, so time runs backwards only through Rewind.
  if (!begun_ || time <= time_) return;
  if (inDumpvars_) {
    out_ << "$end\n";
    inDumpvars_ = false;
  }
  time_ = time;
  stamped_ = false;
  silent_ = false;
}

void VcdWriter::Rewind(uint64_t time) {
  if (!begun_ || time > time_) return;
  time_ = time;
  // The kept part of the stream already holds this time's stamp.
  stamped_ = true;
  inDumpvars_ = time == 0;  // the stream was cut inside the initial dump
  silent_ = true;
}

void VcdWriter::Stamp() {
  if (stamped_) return;
  out_ << '#' << time_ << '\n';
  stamped_ = true;
}

void VcdWriter::Bit(int var, char value) {
  if (!begun_ || var < 0 || var >= static_cast<int>(vars_.size())) return;
  Var& v = vars_[static_cast<size_t>(var)];
  // The written flag lets the first value through even if it equals the field's default.
  if (v.type != Type::Wire || (v.written && v.bit == value)) return;
  v.bit = value;
  v.written = true;
  if (silent_) return;
  Stamp();
  out_ << value << v.code << '\n';
}

void VcdWriter::Real(int var, double value) {
  if (!begun_ || var < 0 || var >= static_cast<int>(vars_.size())) return;
  Var& v = vars_[static_cast<size_t>(var)];
  if (v.type != Type::Real || (v.written && v.real == value)) return;
  v.real = value;
  v.written = true;
  if (silent_) return;
  Stamp();
  std::array<char, 32> buf{};
  auto [end, ec] = ToChars(buf.data(), buf.data() + buf.size(), value);
  out_ << 'r' << std::string_view(buf.data(), ec == std::errc() ? end - buf.data() : 0) << ' '
       << v.code << '\n';
}

// The final stamp is written even when no value changed at that time.
void VcdWriter::End(uint64_t time) {
  if (!begun_) return;
  if (inDumpvars_) {
    out_ << "$end\n";
    inDumpvars_ = false;
  }
  if (time > time_) {
    time_ = time;
    stamped_ = false;
  }
  Stamp();
}

std::string VcdWriter::TimescaleFor(double seconds) {
  static constexpr std::array<const char*, 6> kUnits = {"s", "ms", "us", "ns", "ps", "fs"};
  // The negated test also catches NaN.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return "1 s";
  std::string best = "1 s";
  double bestDistance = INFINITY;
  for (size_t u = 0; u < kUnits.size(); ++u) {
    for (int m : {1, 10, 100}) {
      const double unit = m * std::pow(10.0, -3.0 * static_cast<double>(u));
      // Distance is measured in powers of ten: 0.02 s is 0.30 from 10 ms and 0.70 from 100 ms, so
      // 10 ms wins.
      const double distance = std::abs(std::log10(seconds / unit));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = std::to_string(m) + ' ' + kUnits[u];
      }
    }
  }
  return best;
}

}  // namespace ovel
