// std::from_chars and std::to_chars for doubles. Native builds call the standard library's;
// emscripten's libc++ lacks the floating-point overloads, so the web build reads and writes
// through strtod and snprintf, accepting the same text (no blanks, no '+', no hex) and
// writing the shortest text that reads back to the same value.
#pragma once

#include <charconv>

#if defined(__EMSCRIPTEN__)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace ovel {

#if !defined(__EMSCRIPTEN__)

inline std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                        std::chars_format fmt = std::chars_format::general) {
  return std::from_chars(first, last, value, fmt);
}

inline std::to_chars_result ToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}

#else

inline std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                        std::chars_format fmt = std::chars_format::general) {
  // The longest prefix that is a decimal number of the format.
  const char* p = first;
  auto digits = [&] {
    const char* from = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    return p - from;
  };
  if (p < last && *p == '-') ++p;
  long n = digits();
  if (p < last && *p == '.') {
    ++p;
    n += digits();
  }
  if (n == 0) return {first, std::errc::invalid_argument};
  if (fmt != std::chars_format::fixed && p < last && (*p == 'e' || *p == 'E')) {
    const char* mantissaEnd = p++;
    if (p < last && (*p == '+' || *p == '-')) ++p;
    if (digits() == 0) p = mantissaEnd;
  }
  const std::string text(first, p);
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE) return {p, std::errc::result_out_of_range};
  value = v;
  return {p, std::errc()};
}

inline std::to_chars_result ToChars(char* first, char* last, double value) {
  char buf[40];
  int n = 0;
  for (int precision = 1; precision <= 17; ++precision) {
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  for (int i = 0; i < n; ++i) first[i] = buf[i];
  return {first + n, std::errc()};
}

#endif

}  // namespace ovel
