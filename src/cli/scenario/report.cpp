/*
 * Writes the results of a test run as JUnit XML and as two CSV tables, one row per run or one per
 * program. Names and messages pass through OneLine before the escaping that each format needs, so
 * a line break or a malformed byte in them cannot split a row or spoil the XML. Per-program totals
 * are computed in one place and serve both the XML suites and the totals table. Points are shown
 * only where a maximum above zero exists.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "matchers.h"

namespace ovelcli::scenario {
namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none there.
// U+FFFE and U+FFFF, which XML cannot carry, count as malformed.
size_t Utf8Length(std::string_view text, size_t i) {
  // The cast matters: as a signed char, a byte from 0x80 up would be negative and fail the range
  // comparisons below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  // Lead bytes C0 and C1 are left out because they could only begin overlong forms of ASCII. The
  // narrower second-byte ranges below do the same for E0 and F0, while F4 stops at U+10FFFF.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off at the end of the text is never read past
  // it.
  if (i + n > text.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  // U+FFFE is EF BF BE and U+FFFF is EF BF BF.
  if (n == 3 && b == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE) return 0;
  return n;
}

// Text for XML attributes and content, from text that is already on one line.
std::string XmlText(const std::string& text) {
  // Works byte by byte, which is fine for UTF-8: the five escaped characters are ASCII and never
  // occur inside a longer sequence.
  std::string out;
  for (char c : OneLine(text)) {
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
      default:
        out += c;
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
  // After OneLine no line break is left, so a comma or a double quote is the only reason to put
  // the field in quotes. The text =1,"a" first becomes '=1,"a" and is then written as "'=1,""a""".
  std::string value = OneLine(text);
  if (!value.empty() && std::string_view("=+-@").find(value[0]) != std::string_view::npos)
    value.insert(value.begin(), '\'');
  if (value.find_first_of(",\"") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// Copies well-formed characters whole and writes control characters and malformed bytes as visible
// escapes.
std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Length(text, i);
    const auto b = static_cast<unsigned char>(text[i]);
    if (n == 0) {
      // Escaped rather than replaced: two names that differ only in such bytes stay apart.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
      // Moves on by one byte only, so the byte after a bad one is judged afresh: C3 28 becomes
      // \xC3 followed by a plain "(".
      ++i;
      continue;
    }
    if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out.append(text, i, n);
    }
    i += n;
  }
  return out;
}

std::string PointsText(const CaseResult& c) {
  if (c.maxPoints <= 0) return {};
  return FormatNumber(c.result.points) + "/" + FormatNumber(c.maxPoints) + " points";
}

namespace {

// A case that ended in an error is counted under errors and not also under failures, as JUnit
// keeps the two apart.
std::string SuiteCounts(const std::vector<const CaseResult*>& cases) {
  size_t failures = 0, errors = 0;
  double total = 0;
  for (const CaseResult* c : cases) {
    failures += !c->result.passed && !c->result.error ? 1 : 0;
    errors += c->result.error ? 1 : 0;
    total += c->result.seconds;
  }
  return " tests=\"" + std::to_string(cases.size()) + "\" failures=\"" + std::to_string(failures) +
         "\" errors=\"" + std::to_string(errors) + "\" skipped=\"0\" time=\"" + Seconds(total) +
         "\"";
}

std::string PointProperties(double points, double maxPoints, const char* indent) {
  const std::string in(indent);
  return in + "<properties>\n" + in + "  <property name=\"points\" value=\"" +
         FormatNumber(points) + "\"/>\n" + in + "  <property name=\"max points\" value=\"" +
         FormatNumber(maxPoints) + "\"/>\n" + in + "</properties>\n";
}

std::string TestCase(const CaseResult& c) {
  std::string xml = "    <testcase classname=\"" + XmlText(c.scenario) + "\" name=\"" +
                    XmlText(c.name) + "\" time=\"" + Seconds(c.result.seconds) + "\"";
  // The short, self-closing form is for a pass without points; all other cases need child
  // elements.
  if (c.result.passed && c.maxPoints <= 0) return xml + "/>\n";
  xml += ">\n";
  if (c.maxPoints > 0) xml += PointProperties(c.result.points, c.maxPoints, "      ");
  if (!c.result.passed) {
    const char* kind = c.result.error ? "error" : "failure";
    xml += std::string("      <") + kind + " message=\"" + XmlText(c.result.message) +
           "\" type=\"" + kind + "\">" + XmlText(c.result.message) + "</" + kind + ">\n";
  }
  return xml + "    </testcase>\n";
}

}  // namespace

// Totals come in the order in which the programs first appear, so reports keep the order of the
// cases. The map holds positions in the vector and not pointers, which would dangle when the
// vector grows.
std::vector<ProgramTotal> ProgramTotals(const std::vector<CaseResult>& cases) {
  std::vector<ProgramTotal> totals;
  std::unordered_map<std::string, size_t> index;  // a class has thousands of programs
  for (const CaseResult& c : cases) {
    // For a known program emplace changes nothing and returns the stored position; for a new one
    // it stores the position that the push_back below fills.
    const auto [it, added] = index.emplace(c.program, totals.size());
    if (added) totals.push_back(ProgramTotal{c.program});
    ProgramTotal& t = totals[it->second];
    ++t.runs;
    t.passed += c.result.passed ? 1 : 0;
    t.errors += c.result.error ? 1 : 0;
    t.points += c.result.points;
    t.maxPoints += c.maxPoints;
  }
  return totals;
}

std::string JUnitXml(const std::vector<CaseResult>& cases, bool suitePerProgram) {
  // Pointers into the caller's vector, so that cases are grouped without copying them.
  std::vector<const CaseResult*> all;
  for (const CaseResult& c : cases) all.push_back(&c);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites name=\"ovelsimu-cli test\"" + SuiteCounts(all) + ">\n";
  if (!suitePerProgram) {
    xml += "  <testsuite name=\"scenarios\"" + SuiteCounts(all) + ">\n";
    for (const CaseResult* c : all) xml += TestCase(*c);
    xml += "  </testsuite>\n";
  } else {
    // One suite per student, with the student's total points.
    const std::vector<ProgramTotal> totals = ProgramTotals(cases);
    std::unordered_map<std::string, std::vector<const CaseResult*>> byProgram;
    for (const CaseResult* c : all) byProgram[c->program].push_back(c);
    for (const ProgramTotal& t : totals) {
      // The entry exists already, as totals and groups are built from the same cases.
      const std::vector<const CaseResult*>& mine = byProgram[t.program];
      xml += "  <testsuite name=\"" + XmlText(t.program) + "\"" + SuiteCounts(mine) + ">\n";
      if (t.maxPoints > 0) xml += PointProperties(t.points, t.maxPoints, "    ");
      for (const CaseResult* c : mine) xml += TestCase(*c);
      xml += "  </testsuite>\n";
    }
  }
  return xml + "</testsuites>\n";
}

std::string TotalsCsv(const std::vector<CaseResult>& cases) {
  std::string csv = "program,runs,passed,failed,errors,points,max points\r\n";
  for (const ProgramTotal& t : ProgramTotals(cases)) {
    const bool points = t.maxPoints > 0;
    // Failed is what remains: 10 runs with 7 passed and 1 error leave 2. This relies on no result
    // being both passed and an error.
    csv += CsvField(t.program) + "," + std::to_string(t.runs) + "," + std::to_string(t.passed) +
           "," + std::to_string(t.runs - t.passed - t.errors) + "," + std::to_string(t.errors) +
           "," + (points ? FormatNumber(t.points) : "") + "," +
           (points ? FormatNumber(t.maxPoints) : "") + "\r\n";
  }
  return csv;
}

// One row per case, in the order given. Without a maximum the points fields stay empty, which
// keeps an ungraded case distinct from one that scored 0.
std::string CsvSummary(const std::vector<CaseResult>& cases) {
  std::string csv = "scenario,program,passed,points,max points,failed step,message,error\r\n";
  for (const CaseResult& c : cases) {
    const Result& r = c.result;
    const bool points = c.maxPoints > 0;
    // Step 0 stands for no particular step and leaves the field empty, as a pass does.
    csv += CsvField(c.scenario) + "," + CsvField(c.program) + "," + (r.passed ? "yes" : "no") +
           "," + (points ? FormatNumber(r.points) : "") + "," +
           (points ? FormatNumber(c.maxPoints) : "") + "," +
           (r.passed || r.step == 0 ? "" : std::to_string(r.step)) + "," + CsvField(r.message) +
           "," + (r.error ? "yes" : "no") + "\r\n";
  }
  return csv;
}

}  // namespace ovelcli::scenario
