// The prepared statement of the line being executed. At most 128 characters are
// kept; the step splits statements by writing terminating zeros into it, and every
// position past the loaded text reads as a zero, so nothing ever reads stale text
// from an earlier statement or beyond the buffer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "circuit/state_io.h"

namespace ovel {

class StatementBuffer {
 public:
  static constexpr size_t kCapacity = 128;

  // Copies the statement in, cut at kCapacity characters, and clears the rest.
  void Load(std::string_view prepared);

  // The character at i; zero at and after the end of the loaded text.
  char At(size_t i) const { return i < kCapacity ? text_[i] : '\0'; }
  // Ends the text at i (a split point); positions past the buffer are ignored.
  void Terminate(size_t i) {
    if (i < kCapacity) text_[i] = '\0';
  }
  // First position at or after `from` where `word` starts before the next terminator;
  // npos when there is none.
  size_t Find(std::string_view word, size_t from = 0) const;
  // The text up to the first terminator.
  std::string_view view() const;
  size_t loadedLength() const { return length_; }
  OVEL_STATE(text_, length_)

 private:
  std::array<char, kCapacity + 1> text_{};
  size_t length_ = 0;
};

}  // namespace ovel
