/*
 * Counts, for each scenario file, how many of its runs passed each step, and writes one block of
 * text per file. The results are gone through anew for each file; the file's first result fixes
 * the number of steps and the starting labels, and later ones only add to the counts or make a
 * label plainer.
 */
#include "class_summary.h"

#include <algorithm>

namespace ovelcli::scenario {

std::string ClassSummary(const std::vector<CaseResult>& cases) {
  // Scenario files in the order they first ran.
  std::vector<std::string> files;
  for (const CaseResult& c : cases)
    if (std::find(files.begin(), files.end(), c.file) == files.end()) files.push_back(c.file);

  std::string out;
  for (const std::string& file : files) {
    const CaseResult* first = nullptr;
    size_t runs = 0;
    std::vector<size_t> passed;
    for (const CaseResult& c : cases) {
      if (c.file != file) continue;
      if (!first) {
        first = &c;
        passed.assign(c.labels.size(), 0);
      }
      ++runs;
      const std::string& steps = c.result.steps;
      // A run whose steps text is shorter than the labels adds nothing for the rest, so those
      // count as not passed.
      for (size_t k = 0; k < passed.size() && k < steps.size(); ++k)
        passed[k] += steps[k] == 'P' ? 1 : 0;
    }
    if (passed.empty()) continue;
    // The rows of a table may label a step differently ("keydown 7", "keydown A").
    std::vector<std::string> labels = first->labels;
    for (const CaseResult& c : cases)
      for (size_t k = 0; c.file == file && k < labels.size() && k < c.labels.size(); ++k)
        if (c.labels[k] != labels[k]) labels[k] = c.plainLabels[k];
    const size_t least = *std::min_element(passed.begin(), passed.end());
    out += "summary of " + OneLine(file) + " (" + std::to_string(runs) +
           (runs == 1 ? " run" : " runs") + "):\n";
    bool marked = false;
    for (size_t k = 0; k < passed.size(); ++k) {
      out += "  " + OneLine(labels[k]) + ": " + std::to_string(passed[k]) + " of " +
             std::to_string(runs) + " passed";
      // On a tie the earliest step is marked: 3, 1 and 1 of 3 runs marks the second.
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
