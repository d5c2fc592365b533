/*
 * Checks the value change dumps of VcdWriter by reading them back. A test writes into a string
 * stream in the order Declare, Begin, values, End; Parse then turns the text into a ParsedVcd,
 * whose change lists are compared with the values that went in. Parse knows just the token forms
 * met here and is no general reader.
 */
#include "modules/vcd_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ovel {
namespace {

// Reads a dump back: every variable's changes as (time, value text).
struct ParsedVcd {
  std::string timescale;
  struct Var {
    std::string scope, name, type;
    std::vector<std::pair<uint64_t, std::string>> changes;
  };
  std::map<std::string, Var> byCode;
  std::vector<std::string> order;  // scope.name in declaration order
  bool dumpvarsClosed = false;
  uint64_t lastTime = 0;

  // The map is keyed by identifier code, so a name is found by linear search; an unknown name
  // throws, which fails the test.
  const Var& Named(const std::string& scopedName) const {
    for (const auto& [code, v] : byCode)
      if (v.scope + "." + v.name == scopedName) return v;
    throw std::runtime_error("no variable " + scopedName);
  }
};

// Splits on whitespace and works in two phases: declarations up to $enddefinitions, then time
// stamps and changes.
ParsedVcd Parse(const std::string& text) {
  ParsedVcd p;
  std::istringstream in(text);
  std::string tok;
  std::vector<std::string> scopes;
  bool body = false;
  uint64_t time = 0;
  while (in >> tok) {
    if (!body) {
      if (tok == "$timescale") {
        std::string a, b, end;
        in >> a >> b >> end;
        p.timescale = a + " " + b;
      } else if (tok == "$scope") {
        std::string kind, name, end;
        in >> kind >> name >> end;
        // A variable takes the innermost open scope alone, so nested scopes would not show as a
        // path.
        scopes.push_back(name);
      } else if (tok == "$upscope") {
        in >> tok;
        scopes.pop_back();
      } else if (tok == "$var") {
        std::string type, width, code, name, end;
        in >> type >> width >> code >> name >> end;
        // A name containing a space would put another word here.
        EXPECT_EQ(end, "$end");
        EXPECT_EQ(p.byCode.count(code), 0u) << "code used twice: " << code;
        p.byCode[code] = {scopes.back(), name, type, {}};
        p.order.push_back(scopes.back() + "." + name);
      } else if (tok == "$enddefinitions") {
        in >> tok;
        body = true;
      }
      // Words that match no keyword, such as those of a comment in the header, are passed over one
      // at a time.
      continue;
    }
    if (tok[0] == '#') {
      const uint64_t t = std::stoull(tok.substr(1));
      EXPECT_GE(t, time);
      time = t;
      // Kept even when no change follows, so that the closing time stamp from End can be checked.
      p.lastTime = t;
    } else if (tok == "$dumpvars") {
    } else if (tok == "$end") {
      p.dumpvarsClosed = true;
    } else if (tok[0] == 'r') {
      // A real change is two words, as in r0.3 followed by the code; a bit change is one word with
      // the value first and the code in the rest. In both branches at() throws for an undeclared
      // code.
      std::string code;
      in >> code;
      p.byCode.at(code).changes.emplace_back(time, tok.substr(1));
    } else {
      p.byCode.at(tok.substr(1)).changes.emplace_back(time, tok.substr(0, 1));
    }
  }
  return p;
}

TEST(VcdWriter, WritesOnlyChangesAndReadsBack) {
  std::ostringstream out;
  VcdWriter w(out);
  const int pin = w.Declare("mcu", "PB0", VcdWriter::Type::Wire);
  const int lvl = w.Declare("oscilloscope", "A_value", VcdWriter::Type::Real);
  const int a = w.Declare("oscilloscope", "A", VcdWriter::Type::Wire);
  w.Begin("10 ms", "one time unit is one tick");
  // After Begin a new variable is refused with -1, and it must not appear in the order checked
  // below.
  EXPECT_EQ(w.Declare("late", "x", VcdWriter::Type::Wire), -1);
  // Repeats at ticks 1 and 3 must not be written: both rows change at 0, 2, 4 and 5, while A flips
  // on each tick and gives six changes.
  const char bits[] = {'z', 'z', '1', '1', '0', 'x'};
  const double values[] = {0.0, 0.0, 0.3, 0.3, 1.0, 0.0};
  for (uint64_t t = 0; t < 6; ++t) {
    w.At(t);
    w.Bit(pin, bits[t]);
    w.Bit(a, t % 2 ? '1' : '0');
    w.Real(lvl, values[t]);
  }
  w.End(6);

  const ParsedVcd p = Parse(out.str());
  EXPECT_EQ(p.timescale, "10 ms");
  EXPECT_TRUE(p.dumpvarsClosed);
  EXPECT_EQ(p.lastTime, 6u);
  EXPECT_EQ(p.order,
            (std::vector<std::string>{"mcu.PB0", "oscilloscope.A_value", "oscilloscope.A"}));
  using Changes = std::vector<std::pair<uint64_t, std::string>>;
  EXPECT_EQ(p.Named("mcu.PB0").changes, (Changes{{0, "z"}, {2, "1"}, {4, "0"}, {5, "x"}}));
  EXPECT_EQ(p.Named("oscilloscope.A_value").changes,
            (Changes{{0, "0"}, {2, "0.3"}, {4, "1"}, {5, "0"}}));
  EXPECT_EQ(p.Named("oscilloscope.A").changes.size(), 6u);
  EXPECT_EQ(p.Named("oscilloscope.A_value").type, "real");
}

TEST(VcdWriter, IdentifierCodesStayUniqueForManyVariables) {
  std::ostringstream out;
  VcdWriter w(out);
  // There are 94 characters from ! to ~, so 300 variables need some codes longer than one
  // character. The loop below uses i as the handle, which relies on Declare numbering from zero in
  // order.
  for (int i = 0; i < 300; ++i) w.Declare("s", "v" + std::to_string(i), VcdWriter::Type::Wire);
  w.Begin("1 ms", "");
  for (int i = 0; i < 300; ++i) w.Bit(i, '1');
  w.End(1);
  const ParsedVcd p = Parse(out.str());
  EXPECT_EQ(p.byCode.size(), 300u);
  for (const auto& [code, v] : p.byCode) {
    ASSERT_EQ(v.changes.size(), 1u);
    for (char c : code) EXPECT_TRUE(c >= '!' && c <= '~');
  }
}

TEST(VcdWriter, TimescaleNearestToTheTick) {
  // 0.003 lies nearer to 1 ms than to 10 ms; zero and negative ticks fall back to 1 s.
  const std::pair<double, const char*> cases[] = {
      {0.01, "10 ms"}, {0.001, "1 ms"}, {0.003, "1 ms"}, {1.0, "1 s"},
      {0.1, "100 ms"}, {2e-5, "10 us"}, {0.0, "1 s"},    {-1.0, "1 s"},
  };
  for (const auto& [dt, expected] : cases) EXPECT_EQ(VcdWriter::TimescaleFor(dt), expected) << dt;
}

}  // namespace
}  // namespace ovel
