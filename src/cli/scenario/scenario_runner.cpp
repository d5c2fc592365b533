#include "scenario_runner.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../run_clock.h"
#include "../run_program.h"
#include "basic/skipped_lines.h"
#include "matchers.h"

namespace ovelcli::scenario {
namespace {

// The picture of a failed picture step's difference, beside the failure's snapshot:
// "3-li.txt.png" gives "3-li.txt-step4-difference.png".
std::string DifferencePath(const std::string& snapshot, size_t step) {
  if (snapshot.empty()) return {};
  std::filesystem::path p(snapshot);
  return (p.parent_path() /
          (p.stem().string() + "-step" + std::to_string(step) + "-difference.png"))
      .string();
}

// The steps that failed after the first one (numbered from 1), for the result's message:
// " (also failed: steps 4, 7)"; empty when there are none.
std::string LaterFailures(const std::string& steps, size_t first) {
  std::string list;
  size_t count = 0;
  for (size_t i = first; i < steps.size(); ++i)
    if (steps[i] == 'F') list += (count++ ? ", " : "") + std::to_string(i + 1);
  if (count == 0) return {};
  return std::string(" (also failed: step") + (count > 1 ? "s " : " ") + list + ")";
}

class Run {
 public:
  Run(const Scenario& sc, const RunOptions& options, Result& result)
      : sc_(sc), options_(options), r_(result) {
    r_.steps.assign(sc.steps.size(), '-');
    r_.nevers.assign(sc.never.size(), '-');
    r_.outcomes.resize(sc.steps.size() + sc.never.size());
  }

  bool Start() {
    const std::string program = options_.program.empty() ? sc_.program : options_.program;
    s_.dt = sc_.settings.dt;
    s_.sim.motorRate = sc_.settings.motorRate;
    std::string error;
    if (!LoadProject(s_, sc_.project, error)) return Fail("project: " + error);
    if (!program.empty() && !LoadProgram(s_, program, error)) return Fail("program: " + error);
    if (!RunHookStep(s_, &RunHooks::start, error)) return Fail(error);
    // The checks read the message pane; nothing needs printing.
    s_.run.SetListener(nullptr);
    if (!sc_.settings.clock.empty() && !FixClock(s_, sc_.settings.clock, error)) return Fail(error);
    if (!program.empty() && !PressRun(s_, error)) return Fail(error);
    // The history a rewind step goes back through starts here.
    s_.EndHistory();
    RestartNeverChecks();
    return NeverHappened();
  }

  // Runs the steps in order; after a failure only with `on-failure: continue`, and never
  // after one that leaves the run unable to go on. True when every step held.
  bool Steps() {
    for (size_t i = 0; i < sc_.steps.size() && !over_; ++i) {
      const Step& step = sc_.steps[i];
      current_ = &step;
      number_ = i + 1;
      const size_t failuresBefore = failures_;
      stepMessage_.clear();
      const bool held = Do(step) && failures_ == failuresBefore;
      r_.steps[i] = held ? 'P' : 'F';
      r_.outcomes[i] = {tick(), held ? std::string() : stepMessage_};
      reached_ = i + 1;
      if (held) r_.points += step.points;
      if (!held && !sc_.continueAfterFailure) over_ = true;
    }
    current_ = nullptr;
    // A never: entry earns its points when the run got through its window unharmed.
    for (size_t k = 0; k < sc_.never.size(); ++k) {
      const Forbidden& f = sc_.never[k];
      const size_t end = f.untilStep ? f.untilStep : sc_.steps.size();
      if (r_.nevers[k] == 'F' || reached_ < end || (cutAt_ && cutAt_ <= end)) continue;
      r_.nevers[k] = 'P';
      r_.outcomes[sc_.steps.size() + k].tick = tick();
      r_.points += f.points;
    }
    r_.message += LaterFailures(r_.steps, static_cast<size_t>(r_.step));
    std::string error;
    if (!RunHookStep(s_, &RunHooks::finish, error)) Fail(error);
    return failures_ == 0 && neverFailures_ == 0;
  }

  long long tick() const { return static_cast<long long>(s_.tick); }

  // The lines of the program the board skipped and why, for a failure's message: a
  // missing quote or a lower-case keyword would otherwise show only as a later symptom.
  std::string SkippedNote() const {
    const std::vector<ovel::SkippedLine> skipped = ovel::FindSkippedLines(s_.programText);
    if (skipped.empty()) return {};
    constexpr size_t kShown = 5;
    std::string note = " (the board skipped ";
    for (size_t i = 0; i < skipped.size() && i < kShown; ++i)
      note += std::string(i ? "; " : "") + "line " + std::to_string(skipped[i].line) + ": " +
              std::string(ovel::SkipReasonText(skipped[i].reason).english);
    if (skipped.size() > kShown)
      note += "; and " + std::to_string(skipped.size() - kShown) + " more lines";
    return note + ")";
  }

 private:
  std::string Where() const {
    return current_ ? StepLabel(*current_, number_) + " at tick " + std::to_string(tick()) + ": "
                    : std::string();
  }

  // Records a failure of the current step; the first failure of the run is the result's
  // message and leaves the snapshot.
  bool Fail(const std::string& message) {
    ++failures_;
    if (stepMessage_.empty()) stepMessage_ = Where() + message;
    return Note(message);
  }

  bool Note(const std::string& message) {
    if (noted_) return false;
    noted_ = true;
    r_.message = Where() + message;
    r_.step = current_ ? static_cast<int>(number_) : 0;
    r_.line = current_ ? current_->line : 0;
    r_.tick = tick();
    if (!options_.snapshot.empty()) Snapshot(options_.snapshot);
    return false;
  }

  // A failure after which nothing more can be simulated.
  bool Stop(const std::string& message) {
    over_ = true;
    if (!cutAt_) cutAt_ = std::max<size_t>(number_, 1);
    return Fail(message);
  }

  // The circuit as it stands, for a failure's picture; a picture that cannot be written is
  // said in the failure's message.
  void Snapshot(const std::string& path) {
    std::string error;
    if (!SchematicPngWriter() || !SchematicPngWriter()(s_, path, error))
      r_.message += " (no picture: " + (error.empty() ? std::string("not built") : error) + ")";
  }

  bool Tick(const std::string& purpose) {
    if (tick() >= sc_.settings.tickLimit)
      return Stop("the tick limit of " + std::to_string(sc_.settings.tickLimit) + " was reached " +
                  purpose);
    std::string error;
    if (!AdvanceTick(s_, error)) return Stop(error);
    return NeverHappened();
  }

  // After going back in time the message pane is shorter than the checks have read it.
  void RestartNeverChecks() {
    neverContexts_.clear();
    for (size_t i = 0; i < sc_.never.size(); ++i) neverContexts_.emplace_back(s_, 0, false);
    windowOpen_.assign(sc_.never.size(), false);
  }

  // Whether the never: entry is watched now: in its window of steps and ticks.
  bool Watched(const Forbidden& f) const {
    if (f.fromStep && number_ < f.fromStep) return false;
    if (f.untilStep && number_ > f.untilStep) return false;
    return tick() >= f.fromTick && (f.untilTick < 0 || tick() <= f.untilTick);
  }

  // False (and the run over) when every check of a `never:` condition holds. With
  // on-failure: continue the entry fails alone, loses its points and is watched no more.
  bool NeverHappened() {
    for (size_t k = 0; k < sc_.never.size(); ++k) {
      const Forbidden& f = sc_.never[k];
      if (r_.nevers[k] == 'F' || !Watched(f)) continue;
      // A window counts the lines printed in it, not those before.
      if (!windowOpen_[k] && (f.fromStep || f.fromTick)) {
        CheckContext& c = neverContexts_[k];
        c.firstMessage = s_.run.messageCount();
        c.cursors.clear();
        windowOpen_[k] = true;
      }
      CheckContext& ctx = neverContexts_[k];
      std::string found, what;
      bool all = true;
      for (ctx.check = 0; ctx.check < f.checks.size() && all; ++ctx.check) {
        all = f.checks[ctx.check].holds(ctx, found);
        what += (what.empty() ? "" : " and ") + f.checks[ctx.check].what;
      }
      if (!all) continue;
      const std::string message = "found " + what +
                                  ", which never: " + (f.name.empty() ? "" : Quoted(f.name) + " ") +
                                  "(line " + std::to_string(f.line) + ") forbids";
      r_.nevers[k] = 'F';
      r_.outcomes[sc_.steps.size() + k] = {tick(), Where() + message};
      if (!sc_.continueAfterFailure) return Stop(message);
      ++neverFailures_;
      Note(message);
    }
    return true;
  }

  bool Do(const Step& step) {
    long long target = step.at ? *step.at : tick() + step.after;
    // After a failure a later step may find its tick passed (a wait that ran out took
    // longer than the program would have). With on-failure: continue the run goes back to
    // that tick, which gives the moment a straight run would have had there: the ticks since
    // were a failed wait's, with nothing done to the circuit. When the history no longer
    // holds it, an action or a wait applies at once, but a check of that moment fails
    // rather than look at another.
    if (target < tick() && failures_ > 0 && sc_.continueAfterFailure) {
      std::string error;
      if (ApplyAction(s_, "rewind:" + std::to_string(target), error)) {
        RestartNeverChecks();
      } else if (step.kind == Step::Kind::Expect || step.kind == Step::Kind::Picture) {
        return Fail("not reached in time: the step is for tick " + std::to_string(target) +
                    ", which the run had passed when an earlier step failed");
      } else {
        target = tick();
      }
    }
    while (tick() < target)
      if (!Tick("before the step")) return false;
    switch (step.kind) {
      case Step::Kind::Action: {
        std::string error;
        if (!ApplyAction(s_, step.action, error)) return Fail(error);
        if (step.action.starts_with("rewind:")) RestartNeverChecks();
        return true;
      }
      case Step::Kind::Expect: {
        CheckContext ctx(s_);
        std::string found;
        const Check* unmet = Unmet(step, ctx, found);
        return !unmet || Fail("expected " + unmet->what + ", found " + found);
      }
      case Step::Kind::Wait:
        return Wait(step);
      case Step::Kind::Picture:
        return Picture(step);
    }
    return false;
  }

  // The first check that does not hold, or null.
  const Check* Unmet(const Step& step, CheckContext& ctx, std::string& found) {
    for (ctx.check = 0; ctx.check < step.checks.size(); ++ctx.check)
      if (!step.checks[ctx.check].holds(ctx, found)) return &step.checks[ctx.check];
    return nullptr;
  }

  bool Wait(const Step& step) {
    CheckContext ctx(s_, s_.run.messageCount(), false);
    const long long start = tick();
    long long heldSince = -1, longest = 0;  // ticks the conditions have held together
    std::string found;
    for (;;) {
      // A new run clears the pane; its lines all count as new.
      if (ctx.firstMessage > s_.run.messageCount()) ctx.firstMessage = 0;
      const Check* unmet = Unmet(step, ctx, found);
      if (!unmet) {
        if (heldSince < 0) heldSince = tick();
        longest = std::max(longest, tick() - heldSince);
        if (tick() - heldSince >= step.stable) return true;
      } else {
        heldSince = -1;
      }
      const bool outOfTime = step.within && tick() - start >= *step.within;
      if (outOfTime || tick() >= sc_.settings.tickLimit) {
        std::string wanted;
        if (unmet) {
          ctx.describe = true;
          ctx.check = static_cast<size_t>(unmet - step.checks.data());
          unmet->holds(ctx, found);
          wanted = unmet->what;
        } else {
          wanted = "all of it";
          found = "it held for " + std::to_string(tick() - heldSince) + " ticks";
        }
        if (step.stable > 0) {
          wanted += " for " + std::to_string(step.stable) + " ticks together";
          found += "; the longest it all held together was " + std::to_string(longest) + " ticks";
        }
        if (outOfTime)
          return Fail("waited " + std::to_string(*step.within) + " ticks for " + wanted +
                      "; found " + found);
        return Stop("the tick limit of " + std::to_string(sc_.settings.tickLimit) +
                    " was reached waiting for " + wanted + "; found " + found);
      }
      if (!Tick("")) return false;
    }
  }

  bool Picture(const Step& step) {
    std::string error;
    if (options_.updatePictures) {
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(step.picture).parent_path(), ec);
      return (SchematicPngWriter() && SchematicPngWriter()(s_, step.picture, error)) ||
             Fail("cannot write the picture " + step.picture + ": " + error);
    }
    if (!SchematicPngComparer()) return Fail("this runner cannot draw pictures");
    const std::string difference = DifferencePath(options_.snapshot, number_);
    if (SchematicPngComparer()(s_, step.picture, step.tolerance, difference, error)) return true;
    std::error_code ec;
    if (!difference.empty() && std::filesystem::exists(difference, ec))
      error += " (difference: " + difference + ")";
    return Fail("the circuit differs from " + step.picture + ": " + error);
  }

  const Scenario& sc_;
  const RunOptions& options_;
  Result& r_;
  Session s_;
  std::vector<CheckContext> neverContexts_;
  std::vector<bool> windowOpen_;  // per never: entry, its window has begun
  const Step* current_ = nullptr;
  size_t number_ = 0;         // of the current step, from 1
  size_t failures_ = 0;       // failed steps so far
  size_t neverFailures_ = 0;  // never: entries violated, with on-failure: continue
  size_t reached_ = 0;        // steps done
  size_t cutAt_ = 0;          // the step during which nothing more could be simulated
  bool noted_ = false;        // the result's message is set
  std::string stepMessage_;   // why the current step failed
  bool over_ = false;         // nothing more can be simulated, or the run stops at its failure
};

}  // namespace

std::string StepLabel(const Step& step, size_t number) {
  return "step " + std::to_string(number) + (step.name.empty() ? "" : " " + Quoted(step.name)) +
         " (" + step.title + ", line " + std::to_string(step.line) + ")";
}

Result RunScenario(const Scenario& sc, const RunOptions& options) {
  const auto t0 = std::chrono::steady_clock::now();
  Result r;
  {
    Run run(sc, options, r);
    r.passed = run.Start() && run.Steps();
    if (r.passed) r.tick = run.tick();
    if (!r.passed) r.message += run.SkippedNote();
  }
  if (r.passed) r.step = r.line = 0;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

}  // namespace ovelcli::scenario
