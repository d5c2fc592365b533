// Compact text forms of tunes and streams, so that expectations in tables read
// like the events they stand for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_stream.h"
#include "midi/tune.h"

namespace ovel::midi::testing {

// "24 off c0 48" per event, joined by ", "; percussion notes end in "p".
inline std::string TuneText(const std::vector<TuneEvent>& events) {
  std::string out;
  for (const TuneEvent& e : events) {
    if (!out.empty()) out += ", ";
    const char* kind = e.kind == TuneEventKind::ProgramChange ? "pc"
                       : e.kind == TuneEventKind::NoteOn      ? "on"
                                                              : "off";
    out += std::to_string(e.time) + " " + kind + " c" + std::to_string(e.channel) + " " +
           std::to_string(e.value) + (e.percussion ? "p" : "");
  }
  return out;
}

// "+24 90 30 00" per event (delta in decimal, bytes in hex), joined by ", ".
inline std::string StreamText(const std::vector<StreamEvent>& events, size_t from = 0) {
  std::string out;
  char buf[32];
  for (size_t i = from; i < events.size(); ++i) {
    const StreamEvent& e = events[i];
    if (!out.empty()) out += ", ";
    if ((e.status & 0xF0) == 0xC0)
      std::snprintf(buf, sizeof buf, "+%u %02X %02X", e.delta, e.status, e.data1);
    else
      std::snprintf(buf, sizeof buf, "+%u %02X %02X %02X", e.delta, e.status, e.data1, e.data2);
    out += buf;
  }
  return out;
}

// Bytes from hex pairs separated by white space.
inline std::vector<uint8_t> Hex(std::string_view text) {
  std::vector<uint8_t> out;
  unsigned value = 0;
  int digits = 0;
  for (char c : text) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) continue;
    value = value * 16 + static_cast<unsigned>(d);
    if (++digits == 2) {
      out.push_back(static_cast<uint8_t>(value));
      value = 0;
      digits = 0;
    }
  }
  return out;
}

}  // namespace ovel::midi::testing
