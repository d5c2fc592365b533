// The history of edits: a list of changes that each undo and redo exactly, the place in
// it, a clean mark (the state last saved or opened) and a generation that moves whenever
// the history starts afresh, so that nothing of an old circuit applies to a new one.
// Changes refer to components and wires by their place in the placement order and the
// wire list (as the project file does), never by pointer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "sim/simulator.h"

namespace ovel::edit {

class Change {
 public:
  virtual ~Change() = default;
  virtual void Redo(Circuit& c) = 0;
  virtual void Undo(Circuit& c) = 0;
  // The text naming the step (its source text; a front translates it).
  virtual const char* text() const = 0;
};

class History {
 public:
  // The edits of the simulator's circuit, whichever circuit it holds (a file opened swaps
  // in another; Clear() then starts afresh).
  explicit History(Simulator& sim) : sim_(sim) {}

  // Drops everything after the current place, applies the change (unless `alreadyDone`:
  // a drag already moved what the change records) and adds it.
  void Push(std::unique_ptr<Change> change, bool alreadyDone = false);
  // False when there is nothing to undo or redo or the history is locked.
  bool Undo();
  bool Redo();

  int count() const { return static_cast<int>(changes_.size()); }
  int index() const { return index_; }
  bool canUndo() const { return index_ > 0; }
  bool canRedo() const { return index_ < count(); }
  const Change& at(int i) const { return *changes_[static_cast<size_t>(i)]; }

  // The clean mark: the place where the circuit is as saved. -1 when no place is (the
  // document was recovered, or the saved place was dropped by a new branch).
  bool isClean() const { return clean_ == index_; }
  int cleanIndex() const { return clean_; }
  void SetClean() { clean_ = index_; }
  void ResetClean() { clean_ = -1; }
  // Starts afresh (New, Open): no steps, clean, a new generation.
  void Clear();
  unsigned generation() const { return generation_; }

  // Locked while a drag moves things live: undo and redo are refused meanwhile.
  void SetLocked(bool locked) { locked_ = locked; }
  bool locked() const { return locked_; }

  // Moves on every push, undo, redo and clear (a front compares it to see a change).
  unsigned revision() const { return revision_; }

  Circuit& circuit() const { return sim_.circuit(); }

  // Called after every push, undo, redo and clear, whoever made it (the views follow).
  void Listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  void Changed();

  Simulator& sim_;
  std::vector<std::unique_ptr<Change>> changes_;
  int index_ = 0;
  int clean_ = 0;
  unsigned generation_ = 0;
  unsigned revision_ = 0;
  bool locked_ = false;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace ovel::edit
