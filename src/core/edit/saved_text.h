// The document's modified state: the circuit as last saved or opened is kept as its
// written text, and the document counts as modified when a fresh write differs from it.
#pragma once

#include <string>

namespace ovel::edit {

class SavedText {
 public:
  void Saved(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }
  bool Differs(const std::string& now) const { return now != text_; }

 private:
  std::string text_;
};

}  // namespace ovel::edit
