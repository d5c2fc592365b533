/*
 * Turns the cases table of a YAML document into checked rows and fills each row's values into the
 * document's ${NAME} places. The template remembers every scalar holding a placeholder together
 * with its original text, and writes into the document's own nodes. Apply can therefore follow
 * Apply with the next row, and Restore brings the placeholders back. Mistakes in the table or the
 * placeholders are thrown as ReadError with their position.
 */
#include "case_table.h"

#include <algorithm>
#include <set>

#include "read_error.h"

namespace ovelcli::scenario {
namespace {

// The text with every ${NAME} replaced; marks the names it used.
std::string Replace(const YAML::Node& node, const std::string& text, const CaseRow& row,
                    std::vector<bool>& used) {
  std::string out;
  size_t from = 0;
  // With hour=06, "a${hour}b" gives "a" + "06", then the tail "b". Inserted values go to out and
  // are not searched again, so a value containing "${" stays literal.
  for (size_t open; (open = text.find("${", from)) != std::string::npos;) {
    const size_t close = text.find('}', open);
    // A "${" with no closing brace is kept as plain text.
    if (close == std::string::npos) break;
    const std::string name = text.substr(open + 2, close - open - 2);
    size_t k = 0;
    while (k < row.values.size() && row.values[k].first != name) ++k;
    if (k == row.values.size()) {
      std::string names;
      for (const auto& [n, v] : row.values) names += (names.empty() ? "" : ", ") + n;
      throw ReadError(node.Mark(), "${" + name + "} is not a column of cases: (" + names + ")");
    }
    used[k] = true;
    out += text.substr(from, open - from) + row.values[k].second;
    from = close + 1;
  }
  return out + text.substr(from);
}

// Map keys are collected as well as values, so a placeholder may stand in either.
void Collect(const YAML::Node& node, std::vector<std::pair<YAML::Node, std::string>>& slots) {
  if (node.IsScalar()) {
    if (node.Scalar().find("${") != std::string::npos) slots.emplace_back(node, node.Scalar());
  } else if (node.IsSequence()) {
    for (const YAML::Node& item : node) Collect(item, slots);
  } else if (node.IsMap()) {
    for (const auto& kv : node) {
      Collect(kv.first, slots);
      Collect(kv.second, slots);
    }
  }
}

}  // namespace

std::string CaseRow::Label() const {
  std::string label;
  for (const auto& [name, value] : values)
    label += (label.empty() ? "" : ", ") + name + "=" + value;
  return label;
}

std::vector<CaseRow> ReadCaseRows(const YAML::Node& cases) {
  if (!cases.IsSequence() || cases.size() == 0)
    throw ReadError(cases.Mark(), "cases must be a list of rows such as {hour: \"06\"}");
  std::vector<CaseRow> rows;
  // Every row's values by name, to find a row given twice (its result would count twice).
  std::set<std::vector<std::pair<std::string, std::string>>> seen;
  for (const YAML::Node& item : cases) {
    if (!item.IsMap() || item.size() == 0)
      throw ReadError(item.Mark(), "a row of cases is a map of names to values");
    CaseRow row;
    for (const auto& kv : item) {
      row.values.emplace_back(ScalarText(kv.first, "a column name"),
                              ScalarText(kv.second, "a value of cases"));
      // Kept in step with values: marks[k] is the position of the name in values[k], which Apply
      // needs for its error.
      row.marks.push_back(kv.first.Mark());
    }
    if (!rows.empty()) {
      const CaseRow& first = rows.front();
      // Equal counts and every name found in the first row; the order of the names may differ.
      bool same = first.values.size() == row.values.size();
      for (const auto& [name, value] : row.values) {
        bool found = false;
        for (const auto& [firstName, firstValue] : first.values) found = found || name == firstName;
        same = same && found;
      }
      if (!same)
        throw ReadError(item.Mark(), "every row of cases has the same names as the first (" +
                                         first.Label() + ")");
    }
    // Sorted by name, so {a: 1, b: 2} and {b: 2, a: 1} count as the same row, while the row itself
    // keeps its written order for Label.
    auto sorted = row.values;
    std::sort(sorted.begin(), sorted.end());
    if (!seen.insert(std::move(sorted)).second)
      throw ReadError(item.Mark(), "the row " + row.Label() + " of cases is given twice");
    rows.push_back(std::move(row));
  }
  return rows;
}

// The cases entry is left out, so the table's own text is never replaced.
CaseTemplate::CaseTemplate(const YAML::Node& doc) {
  for (const auto& kv : doc)
    if (!(kv.first.IsScalar() && kv.first.Scalar() == "cases")) {
      Collect(kv.first, slots_);
      Collect(kv.second, slots_);
    }
}

void CaseTemplate::Apply(const CaseRow& row) {
  std::vector<bool> used(row.values.size(), false);
  // Assigning to a YAML node changes the document it belongs to. The replacement starts from the
  // saved text, not from the previous row's result. If Replace throws, the earlier slots stay
  // filled until Restore.
  for (auto& [node, text] : slots_) node = Replace(node, text, row, used);
  // Checked after all slots, since a column needs to appear in only one of them.
  for (size_t k = 0; k < used.size(); ++k)
    if (!used[k])
      throw ReadError(row.marks[k], "the column '" + row.values[k].first +
                                        "' of cases is used nowhere (write ${" +
                                        row.values[k].first + "} where its value goes)");
}

void CaseTemplate::Restore() {
  for (auto& [node, text] : slots_) node = text;
}

}  // namespace ovelcli::scenario
