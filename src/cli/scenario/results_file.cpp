/*
 * Writes finished case results as one JSON object per line and reads them back into CaseResult
 * values. RecordLine and ReadRecords are the two halves of the format and must agree on its key
 * names, as must ResultJson and ResultFromJson for the nested result. ResultsWriter holds the file
 * between Open and Finish and adds one RecordLine per Write. The first write error is kept in the
 * writer and comes out in Finish.
 */
#include "results_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ovelcli::scenario {
namespace {

using Json = nlohmann::json;

Json Texts(const std::vector<std::string>& list) {
  Json out = Json::array();
  for (const std::string& t : list) out.push_back(OneLine(t));
  return out;
}

const char* Verdict(char letter) {
  return letter == 'P' ? "pass" : letter == 'F' ? "fail" : "not reached";
}

}  // namespace

Json ResultJson(const Result& r) {
  Json outcomes = Json::array();
  // Each outcome becomes an array such as [12,"LED0 dark"], and its place in the list says which
  // step it belongs to. The tick has to come first, because ResultFromJson reads the two by
  // position.
  for (const Result::Outcome& o : r.outcomes) outcomes.push_back({o.tick, o.message});
  return {{"passed", r.passed},   {"error", r.error},    {"step", r.step},
          {"line", r.line},       {"tick", r.tick},      {"message", r.message},
          {"seconds", r.seconds}, {"points", r.points},  {"steps", r.steps},
          {"nevers", r.nevers},   {"outcomes", outcomes}};
}

// Reads with at(), which throws on a missing key, and get(), which throws on a wrong type, so a
// caller needs a catch such as the one in ReadRecords.
Result ResultFromJson(const Json& j) {
  Result r;
  r.passed = j.at("passed").get<bool>();
  r.error = j.at("error").get<bool>();
  r.step = j.at("step").get<int>();
  r.line = j.at("line").get<int>();
  r.tick = j.at("tick").get<long long>();
  r.message = j.at("message").get<std::string>();
  r.seconds = j.at("seconds").get<double>();
  r.points = j.at("points").get<double>();
  r.steps = j.at("steps").get<std::string>();
  r.nevers = j.at("nevers").get<std::string>();
  for (const auto& o : j.at("outcomes"))
    r.outcomes.push_back({o.at(0).get<long long>(), o.at(1).get<std::string>()});
  return r;
}

std::string RecordLine(const CaseResult& c) {
  Result r = c.result;
  r.message = OneLine(r.message);
  for (Result::Outcome& o : r.outcomes) o.message = OneLine(o.message);
  Json steps = Json::array();
  for (size_t k = 0; k < c.labels.size(); ++k) {
    // The per-step lists may be shorter than the labels. With three labels and the letters "PF",
    // the third step is written as "not reached" with 0 points.
    const char letter = k < r.steps.size() ? r.steps[k] : '-';
    const double points = k < c.stepPoints.size() ? c.stepPoints[k] : 0;
    const Result::Outcome o = k < r.outcomes.size() ? r.outcomes[k] : Result::Outcome{};
    steps.push_back({{"label", OneLine(c.labels[k])},
                     {"hidden", k < c.hidden.size() && c.hidden[k]},
                     {"result", Verdict(letter)},
                     {"points", letter == 'P' ? points : 0.0},
                     {"tick", o.tick},
                     {"message", o.message}});
  }
  Json nevers = Json::array();
  for (size_t k = 0; k < c.neverLabels.size(); ++k) {
    const char letter = k < r.nevers.size() ? r.nevers[k] : '-';
    // Outcomes hold the steps first and the never entries after them: with 3 steps, never entry 1
    // (counted from 0) is outcome 4.
    const size_t at = c.labels.size() + k;
    const Result::Outcome o = at < r.outcomes.size() ? r.outcomes[at] : Result::Outcome{};
    const double points = k < c.neverPoints.size() ? c.neverPoints[k] : 0;
    nevers.push_back({{"label", OneLine(c.neverLabels[k])},
                      {"result", Verdict(letter)},
                      {"points", letter == 'P' ? points : 0.0},
                      {"tick", o.tick},
                      {"message", o.message}});
  }
  const Json line = {{"order", c.order},
                     {"file", OneLine(c.file)},
                     {"scenario", OneLine(c.scenario)},
                     {"name", OneLine(c.name)},
                     {"program", OneLine(c.program)},
                     {"max points", c.maxPoints},
                     {"labels", Texts(c.labels)},
                     {"plain labels", Texts(c.plainLabels)},
                     {"step points", c.stepPoints},
                     {"hidden", c.hidden},
                     {"snapshot", c.snapshot},
                     {"result", ResultJson(r)},
                     {"steps", steps},
                     {"never", nevers}};
  // dump escapes line breaks inside strings, so the record stays on one line. The replace handler
  // substitutes bytes that are not UTF-8, which would otherwise make dump throw; the snapshot
  // path, for one, is stored without OneLine.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool ReadRecords(const std::string& path, std::vector<CaseResult>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read: " + std::strerror(errno);
    return false;
  }
  std::string text;
  size_t number = 0;
  while (std::getline(in, text)) {
    ++number;
    // getline sets eof when it runs out of input before finding a line break, so complete is false
    // just for a last line without one.
    const bool complete = !in.eof();  // the line ended with a line break
    if (text.empty()) continue;
    try {
      const Json j = Json::parse(text);
      CaseResult c;
      c.order = j.at("order").get<size_t>();
      c.file = j.at("file").get<std::string>();
      c.scenario = j.at("scenario").get<std::string>();
      c.name = j.at("name").get<std::string>();
      c.program = j.at("program").get<std::string>();
      c.maxPoints = j.at("max points").get<double>();
      c.labels = j.at("labels").get<std::vector<std::string>>();
      c.plainLabels = j.at("plain labels").get<std::vector<std::string>>();
      c.stepPoints = j.at("step points").get<std::vector<double>>();
      c.hidden = j.at("hidden").get<std::vector<bool>>();
      c.snapshot = j.value("snapshot", std::string());
      c.result = ResultFromJson(j.at("result"));
      // Added only after its fields have all been read, so a bad line leaves no half-filled case.
      // Cases from earlier lines stay in out even when the function then returns false.
      out.push_back(std::move(c));
    } catch (const std::exception& e) {
      if (!complete) break;  // cut short while it was written
      error = path + ":" + std::to_string(number) + ": not a result line: " + e.what();
      return false;
    }
  }
  return true;
}

ResultsWriter::~ResultsWriter() {
  if (file_) std::fclose(file_);
}

bool ResultsWriter::Open(const std::string& path, bool append, std::string& error) {
  path_ = path;
  if (!append) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) error = path + ": cannot write: " + std::strerror(errno);
    return file_ != nullptr;
  }
  // A line cut short by an earlier run that was stopped goes, so that the next line
  // starts on a line of its own.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (!text.empty() && text.back() != '\n') {
      // Keeps everything up to and including the last line break: "A\nB\nC" is cut to 4 bytes, and
      // a file with no line break to 0.
      const size_t keep = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
      std::filesystem::resize_file(path, keep, ec);
    }
  }
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) error = path + ": cannot write: " + std::strerror(errno);
  return file_ != nullptr;
}

void ResultsWriter::Write(const CaseResult& c) {
  // After the first failure nothing more is written, so error_ keeps the original cause and no
  // record follows a partly written one.
  if (!file_ || !error_.empty()) return;
  const std::string line = RecordLine(c);
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
    error_ = path_ + ": cannot write: " + std::strerror(errno);
}

bool ResultsWriter::Finish(std::string& error) {
  if (file_ && std::fclose(file_) != 0 && error_.empty())
    error_ = path_ + ": cannot write: " + std::strerror(errno);
  // Cleared so that the destructor does not close the file a second time and a later Write does
  // nothing.
  file_ = nullptr;
  error = error_;
  return error_.empty();
}

}  // namespace ovelcli::scenario
