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

// Puts the row's values in place of ${NAME} in every key and value of the document except
// `cases:` itself. Throws ReadError for a name the row does not have and for a value that
// is used nowhere (a misspelled name would otherwise leave a text unchanged).
void Substitute(YAML::Node& doc, const CaseRow& row);

}  // namespace ovelcli::scenario
