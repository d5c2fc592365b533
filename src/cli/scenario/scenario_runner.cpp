#include "scenario_runner.h"

#include <chrono>

#include "../run_clock.h"
#include "../run_program.h"

namespace ovelcli::scenario {
namespace {

class Run {
 public:
  Run(const Scenario& sc, Result& result) : sc_(sc), r_(result) {}

  bool Start(const std::string& program) {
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
    return true;
  }

  bool Steps() {
    for (const Step& step : sc_.steps) {
      step_ = &step;
      ++r_.step;
      r_.line = step.line;
      if (!Do(step)) return false;
    }
    std::string error;
    return RunHookStep(s_, &RunHooks::finish, error) || Fail(error);
  }

  long long tick() const { return static_cast<long long>(s_.tick); }
  // The circuit as it stands, for a failure's picture; a picture that cannot be written is
  // said in the failure's message.
  void Snapshot(const std::string& path) {
    std::string error;
    if (!SchematicPngWriter() || !SchematicPngWriter()(s_, path, error))
      r_.message += " (no picture: " + (error.empty() ? std::string("not built") : error) + ")";
  }

 private:
  bool Fail(const std::string& message) {
    r_.message = step_ ? "step " + std::to_string(r_.step) + " (" + step_->title + ", line " +
                             std::to_string(step_->line) + ") at tick " + std::to_string(tick()) +
                             ": " + message
                       : message;
    return false;
  }

  bool Tick(const std::string& purpose) {
    if (tick() >= sc_.settings.tickLimit)
      return Fail("the tick limit of " + std::to_string(sc_.settings.tickLimit) + " was reached " +
                  purpose);
    std::string error;
    return AdvanceTick(s_, error) || Fail(error);
  }

  bool Do(const Step& step) {
    const long long target = step.at ? *step.at : tick() + step.after;
    if (target < tick())
      return Fail("the step is for tick " + std::to_string(target) + ", which has passed");
    while (tick() < target)
      if (!Tick("before the step")) return false;
    switch (step.kind) {
      case Step::Kind::Action: {
        std::string error;
        return ApplyAction(s_, step.action, error) || Fail(error);
      }
      case Step::Kind::Expect: {
        CheckContext ctx(s_);
        std::string found;
        const Check* unmet = Unmet(step, ctx, found);
        return !unmet || Fail("expected " + unmet->what + ", found " + found);
      }
      case Step::Kind::Wait:
        return Wait(step);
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
    CheckContext ctx(s_, s_.run.messages().size(), false);
    const long long start = tick();
    std::string found;
    for (;;) {
      // A new run clears the pane; its lines all count as new.
      if (ctx.firstMessage > s_.run.messages().size()) ctx.firstMessage = 0;
      const Check* unmet = Unmet(step, ctx, found);
      if (!unmet) return true;
      const bool outOfTime = step.within && tick() - start >= *step.within;
      if (outOfTime || tick() >= sc_.settings.tickLimit) {
        ctx.describe = true;
        ctx.check = static_cast<size_t>(unmet - step.checks.data());
        unmet->holds(ctx, found);
        if (outOfTime)
          return Fail("waited " + std::to_string(*step.within) + " ticks for " + unmet->what +
                      "; found " + found);
        return Fail("the tick limit of " + std::to_string(sc_.settings.tickLimit) +
                    " was reached waiting for " + unmet->what + "; found " + found);
      }
      if (!Tick("")) return false;
    }
  }

  const Scenario& sc_;
  Result& r_;
  Session s_;
  const Step* step_ = nullptr;
};

}  // namespace

Result RunScenario(const Scenario& sc, const std::string& program, const std::string& snapshot) {
  const auto t0 = std::chrono::steady_clock::now();
  Result r;
  {
    Run run(sc, r);
    r.passed = run.Start(program.empty() ? sc.program : program) && run.Steps();
    r.tick = run.tick();
    if (!r.passed && !snapshot.empty()) run.Snapshot(snapshot);
  }
  if (r.passed) r.step = r.line = 0;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

}  // namespace ovelcli::scenario
