// Result files: one JSON line per finished run, written as each run finishes, so that a
// run cut short leaves every finished result readable; read again by --resume and merge.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report.h"

namespace ovelcli::scenario {

nlohmann::json ResultJson(const Result& r);
Result ResultFromJson(const nlohmann::json& j);

// A JSON line of the result: what the reports are made of, and every step's outcome
// (passed or not, points, tick, message) for other tools. Texts as on the report lines.
std::string RecordLine(const CaseResult& c);

// Reads the lines of result files; a last line cut short (a run ended by a signal while
// writing it) is left out. False with a message for a file that cannot be read or a line
// that is not a result.
bool ReadRecords(const std::string& path, std::vector<CaseResult>& out, std::string& error);

// Appends lines to a result file, each written whole and flushed at once.
class ResultsWriter {
 public:
  ResultsWriter() = default;
  ResultsWriter(const ResultsWriter&) = delete;
  ResultsWriter& operator=(const ResultsWriter&) = delete;
  ~ResultsWriter();
  // A new file, or (`append`) the lines added to those it has.
  bool Open(const std::string& path, bool append, std::string& error);
  void Write(const CaseResult& c);
  // False when a line could not be written (a full disk); `error` says why.
  bool Finish(std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace ovelcli::scenario
