#include "report.h"

#include <cstdio>
#include <string_view>

namespace ovelcli::scenario {
namespace {

// Text for XML attributes and content; control characters that XML 1.0 cannot
// carry (a program may print anything) become '?'.
std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        out += u < 0x20 ? '?' : c;
    }
  }
  return out;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", s);
  return buf;
}

// One CSV field (RFC 4180). A field that a spreadsheet would take for a formula
// (program names and printed lines come from students) is prefixed with a quote.
std::string CsvField(const std::string& text) {
  std::string value = text;
  if (!value.empty() && std::string_view("=+-@\t\r").find(value[0]) != std::string_view::npos)
    value.insert(value.begin(), '\'');
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string JUnitXml(const std::vector<CaseResult>& cases) {
  size_t failures = 0;
  double total = 0;
  for (const CaseResult& c : cases) {
    failures += c.result.passed ? 0 : 1;
    total += c.result.seconds;
  }
  const std::string counts = " tests=\"" + std::to_string(cases.size()) + "\" failures=\"" +
                             std::to_string(failures) + "\" errors=\"0\" skipped=\"0\" time=\"" +
                             Seconds(total) + "\"";
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites name=\"ovelsimu-cli test\"" + counts + ">\n";
  xml += "  <testsuite name=\"scenarios\"" + counts + ">\n";
  for (const CaseResult& c : cases) {
    xml += "    <testcase classname=\"" + XmlText(c.scenario) + "\" name=\"" + XmlText(c.name) +
           "\" time=\"" + Seconds(c.result.seconds) + "\"";
    if (c.result.passed) {
      xml += "/>\n";
      continue;
    }
    xml += ">\n      <failure message=\"" + XmlText(c.result.message) + "\" type=\"failure\">" +
           XmlText(c.result.message) + "</failure>\n    </testcase>\n";
  }
  xml += "  </testsuite>\n</testsuites>\n";
  return xml;
}

std::string CsvSummary(const std::vector<CaseResult>& cases) {
  std::string csv = "program,passed,failed step,message\r\n";
  for (const CaseResult& c : cases) {
    const Result& r = c.result;
    csv += CsvField(c.program.empty() ? c.name : c.program) + "," + (r.passed ? "yes" : "no") +
           "," + (r.passed || r.step == 0 ? "" : std::to_string(r.step)) + "," +
           CsvField(r.message) + "\r\n";
  }
  return csv;
}

}  // namespace ovelcli::scenario
