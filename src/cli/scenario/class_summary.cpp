/*
 * Counts, for each scenario file, how many of its runs passed each step, and writes the counts as
 * text with one line per step. The two input vectors are parallel, so index i must mean the same
 * run in both. The first run of a file fixes the number of steps and the initial labels that its
 * other runs are compared with.
 */
#include "class_summary.h"

#include <algorithm>

namespace ovelcli::scenario {

std::string ClassSummary(const std::vector<CaseResult>& cases,
                         const std::vector<const Scenario*>& scenarios) {
  // Scenario files in the order they first ran.
  std::vector<std::string> files;
  for (const Scenario* sc : scenarios)
    if (std::find(files.begin(), files.end(), sc->file) == files.end()) files.push_back(sc->file);

  std::string out;
  for (const std::string& file : files) {
    const Scenario* first = nullptr;
    size_t runs = 0;
    std::vector<size_t> passed;
    for (size_t i = 0; i < cases.size(); ++i) {
      if (scenarios[i]->file != file) continue;
      if (!first) {
        first = scenarios[i];
        passed.assign(first->steps.size(), 0);
      }
      ++runs;
      const std::string& steps = cases[i].result.steps;
      // The result string holds one character per step. It may be shorter than the step list, and
      // the steps beyond its end then count as not passed.
      for (size_t k = 0; k < passed.size() && k < steps.size(); ++k)
        passed[k] += steps[k] == 'P' ? 1 : 0;
    }
    // The rows of a table may label a step differently ("keydown 7", "keydown A").
    std::vector<std::string> labels;
    for (size_t k = 0; k < passed.size(); ++k) labels.push_back(StepLabel(first->steps[k], k + 1));
    for (size_t i = 0; i < cases.size(); ++i)
      for (size_t k = 0; scenarios[i]->file == file && k < labels.size(); ++k) {
        const Step& step = scenarios[i]->steps[k];
        if (StepLabel(step, k + 1) != labels[k])
          labels[k] = "step " + std::to_string(k + 1) + " (" + step.verb + ", line " +
                      std::to_string(step.line) + ")";
      }
    const size_t least = *std::min_element(passed.begin(), passed.end());
    out += "summary of " + OneLine(file) + " (" + std::to_string(runs) +
           (runs == 1 ? " run" : " runs") + "):\n";
    bool marked = false;
    for (size_t k = 0; k < passed.size(); ++k) {
      out += "  " + OneLine(labels[k]) + ": " + std::to_string(passed[k]) + " of " +
             std::to_string(runs) + " passed";
      // Only the first step with the lowest count is marked, and none when every run passed every
      // step. Results "PPP", "PF" and "PF" give counts 3, 1 and 1, so step 2 gets the mark.
      if (!marked && passed[k] == least && least < runs) {
        out += "  <- failed most";
        marked = true;
      }
      out += "\n";
    }
  }
  return out;
}

}  // namespace ovelcli::scenario
