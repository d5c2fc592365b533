#include "edit/history.h"

namespace ovel::edit {

void History::Push(std::unique_ptr<Change> change, bool alreadyDone) {
  changes_.resize(static_cast<size_t>(index_));
  // The saved place lay on the branch just dropped: no place is clean any more.
  if (clean_ > index_) clean_ = -1;
  if (!alreadyDone) change->Redo(circuit());
  changes_.push_back(std::move(change));
  ++index_;
  Changed();
}

bool History::Undo() {
  if (locked_ || !canUndo()) return false;
  changes_[static_cast<size_t>(--index_)]->Undo(circuit());
  Changed();
  return true;
}

bool History::Redo() {
  if (locked_ || !canRedo()) return false;
  changes_[static_cast<size_t>(index_++)]->Redo(circuit());
  Changed();
  return true;
}

void History::Clear() {
  changes_.clear();
  index_ = 0;
  clean_ = 0;
  ++generation_;
  Changed();
}

void History::Changed() {
  ++revision_;
  for (const auto& listener : listeners_) listener();
}

}  // namespace ovel::edit
