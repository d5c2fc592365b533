// Scenario tables: `cases:` runs the scenario once per row, with the row's values put in
// place of ${NAME} in every other text of the file.
#pragma once

#include <yaml-cpp/yaml.h>
#include <string>
#include <utility>
#include <vector>

namespace ovelcli::scenario {

struct CaseRow {
  std::vector<std::pair<std::string, std::string>> values;  // in the order written
  std::vector<YAML::Mark> marks;                            // of each value's name
  std::string Label() const;                                // "hour=06, minute=05"
};

// Reads the rows of `cases:`: a list of maps of names to plain values, every row with the
// same names. Throws ReadError.
std::vector<CaseRow> ReadCaseRows(const YAML::Node& cases);

// The texts of a document that hold ${NAME}, every key and value except those of `cases:`,
// found once, so that each row changes only them (in place, keeping every position) and a
// table of thousands of rows is read in time proportional to its rows.
class CaseTemplate {
 public:
  explicit CaseTemplate(const YAML::Node& doc);
  // Puts the row's values in place of ${NAME}. Throws ReadError for a name the row does not
  // have and for a value that is used nowhere (a misspelled name would otherwise leave a
  // text unchanged).
  void Apply(const CaseRow& row);
  // Puts the texts back as written.
  void Restore();

 private:
  std::vector<std::pair<YAML::Node, std::string>> slots_;  // a text and what it was
};

}  // namespace ovelcli::scenario
