/*
 * Loads one statement into a fixed, zero-terminated buffer and searches it up to the first
 * terminator.
 */
#include "basic/statement_buffer.h"

#include <algorithm>
#include <cstring>

namespace ovel {

void StatementBuffer::Load(std::string_view prepared) {
  length_ = std::min(prepared.size(), kCapacity);
  std::memcpy(text_.data(), prepared.data(), length_);
  // The array is one byte longer than kCapacity, so a full 128-character statement still ends in a
  // zero, which strlen in view() needs.
  std::memset(text_.data() + length_, 0, text_.size() - length_);
}

size_t StatementBuffer::Find(std::string_view word, size_t from) const {
  if (word.empty()) return std::string_view::npos;
  for (size_t i = from; At(i) != '\0'; ++i) {
    size_t k = 0;
    while (k < word.size() && At(i + k) == word[k]) ++k;
    if (k == word.size()) return i;
  }
  return std::string_view::npos;
}

std::string_view StatementBuffer::view() const {
  return {text_.data(), std::strlen(text_.data())};
}

}  // namespace ovel
