#include "edit/history.h"

namespace ovel::edit {

void History::Push(std::unique_ptr<Change> change, bool alreadyDone) {
  changes_.resize(static_cast<size_t>(index_));
  // The saved place lay on the branch just dropped: no place is clean any more.
  if (clean_ > index_) clean_ = -1;
  if (!alreadyDone) change->Redo(circuit_);
  changes_.push_back(std::move(change));
  ++index_;
  ++revision_;
}

bool History::Undo() {
  if (locked_ || !canUndo()) return false;
  changes_[static_cast<size_t>(--index_)]->Undo(circuit_);
  ++revision_;
  return true;
}

bool History::Redo() {
  if (locked_ || !canRedo()) return false;
  changes_[static_cast<size_t>(index_++)]->Redo(circuit_);
  ++revision_;
  return true;
}

void History::Clear() {
  changes_.clear();
  index_ = 0;
  clean_ = 0;
  ++generation_;
  ++revision_;
}

}  // namespace ovel::edit
