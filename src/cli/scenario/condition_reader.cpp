/*
 * Turns one condition of a scenario, a YAML map, into a list of checks, each a describing text and
 * a function that tests a session. ReadCondition looks up each key in the table from KeyReaders,
 * and the reader found there adds its checks to a shared vector. While reading, labels, pins,
 * fields and patterns are tested against the project's circuit, and a mistake throws ReadError at
 * its place in the YAML. When a check on a component runs, it finds the component again through
 * ctx.session, puts what it saw in `found` and returns whether the condition holds.
 */
#include "condition_reader.h"

#include <algorithm>
#include <map>
#include <regex>

#include "matchers.h"
#include "message_checks.h"
#include "probes.h"
#include "read_error.h"
#include "sound/headless_sound.h"

namespace ovelcli::scenario {
namespace {

using Json = nlohmann::json;

// The std::regex_error of a bad pattern knows nothing of the YAML, so it is turned into a
// ReadError that carries the position and the name of the value.
TextMatcher ReadText(const YAML::Node& node, const std::string& what) {
  const std::string text = ScalarText(node, what);
  try {
    return TextMatcher(text);
  } catch (const std::regex_error& e) {
    throw ReadError(node.Mark(), what + ": bad pattern " + text + ": " + e.what());
  }
}

// A number, or [low, high].
NumberMatcher ReadNumber(const YAML::Node& node, const std::string& what) {
  if (node.IsSequence()) {
    if (node.size() != 2)
      throw ReadError(node.Mark(), what + " must be a number or a range [low, high]");
    const double lo = NumberValue(node[0], what), hi = NumberValue(node[1], what);
    // Equal ends pass; [7, 3] is refused here, where the node's position is still known, because
    // no number lies in such a range.
    if (lo > hi) throw ReadError(node.Mark(), what + ": the range's low end is above its high end");
    return NumberMatcher::Between(lo, hi);
  }
  return NumberMatcher::Exactly(NumberValue(node, what));
}

// One value or a list of them.
std::vector<YAML::Node> OneOrMany(const YAML::Node& node) {
  // Copies of a YAML::Node refer to the same underlying node, so the items keep their marks for
  // error messages. An empty list gives no items, and a map comes back as one item, as a scalar
  // does.
  std::vector<YAML::Node> items;
  if (node.IsSequence())
    for (const auto& item : node) items.push_back(item);
  else
    items.push_back(node);
  return items;
}

// Readers call this before looping over a node: yaml-cpp gives a scalar no entries to iterate, so
// `pins: high` would otherwise add no checks without a word about why.
void RequireMap(const YAML::Node& node, const std::string& what) {
  if (!node.IsMap()) throw ReadError(node.Mark(), what + " must be a map of keys and values");
}

// A device picked by `component:` (label or class name), else the first whose state
// holds the fields the check reads.
struct DevicePick {
  std::string name;  // for messages
  std::string chosen;
  std::vector<std::string> fields;

  // Looks the component up at each call and keeps no pointer from reading time, because the
  // circuit comes from the session the check is run with. `found` is written only on failure, so
  // callers return false at once on null and fill it themselves otherwise.
  const ovel::Component* Find(Session& s, std::string& found) const {
    const ovel::Component* c =
        chosen.empty() ? FindWithFields(s.sim.circuit(), fields) : FindComponent(s, chosen);
    if (!c) found = "no " + (chosen.empty() ? name : chosen) + " in the circuit";
    return c;
  }
};

// The named component of the project; a ReadError at `node` when there is none.
const ovel::Component& ProjectComponent(const YAML::Node& node, const std::string& who,
                                        const ovel::Circuit& circuit) {
  const ovel::Component* c = FindComponent(circuit, who);
  if (!c)
    throw ReadError(node.Mark(), "no component '" + who +
                                     "' in the project (labels: " + LabelList(circuit) + ")");
  return *c;
}

// Reads the device map's `component:` key, checks that the project has the device and
// that the map holds only `keys` (besides component) and at least one of them.
DevicePick PickDevice(const YAML::Node& node, const std::string& name,
                      std::vector<std::string> fields, const ovel::Circuit& circuit,
                      const std::vector<std::string>& keys) {
  // The map test comes first because the steps after it look up keys. Unknown keys come next, so
  // that a misspelled `lin1` is reported as such and not as a missing value.
  RequireMap(node, name);
  std::vector<std::string> allowed = keys;
  allowed.push_back("component");
  OnlyKeys(node, allowed, name);
  bool any = false;
  // A lookup in a const YAML::Node adds nothing to the map; an absent key gives a node that tests
  // as false.
  for (const std::string& k : keys) any = any || node[k];
  if (!any) throw ReadError(node.Mark(), name + " needs one of its values to check");
  DevicePick pick{name, "", std::move(fields)};
  if (node["component"]) {
    pick.chosen = ScalarText(node["component"], name + " component");
    // A named component must exist and have the fields the check reads, so naming an LED under
    // `lcd` fails while the file is read and not in the middle of a run. Without a name it is
    // enough that some device has the fields.
    const ovel::Component& c = ProjectComponent(node["component"], pick.chosen, circuit);
    if (!HasFields(c, pick.fields))
      throw ReadError(node["component"].Mark(),
                      "'" + pick.chosen + "' is a " + c.className() + ", not a " + name);
  } else if (!FindWithFields(circuit, pick.fields)) {
    throw ReadError(node.Mark(), "no " + name + " in the project");
  }
  return pick;
}

// A numeric field of a device's state.
Check StateNumber(DevicePick pick, std::string field, NumberMatcher m) {
  // The function below holds its own copies of pick, field and m, since it runs after this call
  // has returned.
  const std::string who = pick.chosen.empty() ? pick.name : pick.chosen;
  return {who + " " + field + " " + m.Describe(),
          [pick, field, m](CheckContext& ctx, std::string& found) {
            const ovel::Component* c = pick.Find(ctx.session, found);
            if (!c) return false;
            const Json state = DeviceState(*c);
            // The state is fetched afresh for every test, so the field is looked for again. A
            // missing or non-numeric one fails the check with a reason, where get<double> would
            // throw on a string.
            if (!state.contains(field) || !state[field].is_number()) {
              found = "no " + field + " in its state";
              return false;
            }
            const double v = state[field].get<double>();
            found = FormatNumber(v);
            return m.Matches(v);
          }};
}

// Serves `printed` with a list, `messages` and `messages-include`, told apart by the two flags
// handed on to LinesSoFar. The description grows along with the matchers, and its closing bracket
// is added in the last line.
Check ReadLinesSoFar(const YAML::Node& v, const std::string& key, bool printed, bool inOrderOnly) {
  if (!v.IsSequence()) throw ReadError(v.Mark(), key + " must be a list of lines");
  std::vector<TextMatcher> want;
  std::string described = "[";
  for (const auto& item : v) {
    want.push_back(ReadText(item, key + " line"));
    described += (want.size() > 1 ? ", " : "") + want.back().Describe();
  }
  return LinesSoFar(std::move(want), described + "]", printed, inOrderOnly);
}

// Each label becomes a check of its own, so `lit: [D1, D2]` gives two, each with its own message.
// A negative result of LedLit means that the component is not an LED, which is refused already at
// reading time.
void ReadLeds(const YAML::Node& v, bool lit, const ovel::Circuit& circuit,
              std::vector<Check>& out) {
  for (const YAML::Node& item : OneOrMany(v)) {
    const std::string label = ScalarText(item, lit ? "lit" : "dark");
    if (LedLit(ProjectComponent(item, label, circuit)) < 0)
      throw ReadError(item.Mark(), "'" + label + "' is not an LED");
    out.push_back(
        {label + (lit ? " lit" : " dark"), [label, lit](CheckContext& ctx, std::string& found) {
           const ovel::Component* c = FindComponent(ctx.session, label);
           // -1 stands both for a component that is not there and for one that is no LED. Either
           // way the check fails for `dark` as well as for `lit`: a missing LED does not count as
           // dark.
           const int state = c ? LedLit(*c) : -1;
           if (state < 0) {
             found = "no LED " + label + " in the circuit";
             return false;
           }
           const bool isLit = state == 1;
           found = isLit ? "lit" : "dark";
           return isLit == lit;
         }});
  }
}

// What a pin check wants: a level on its net, no driver, or disagreeing drivers.
enum class PinWant { Open, Low, High, Conflict };
// Indexed both by PinWant and by a pin's level plus one, so the names and the enum must keep the
// same order: open 0, low 1, high 2. Conflict comes last because no level leads to it.
constexpr const char* kPinWantNames[] = {"open", "low", "high", "in conflict"};

// The text is compared exactly, so `1` and `high` mean the same, while `HIGH` or `true` is refused
// with the accepted words listed.
PinWant ReadPinWant(const YAML::Node& v, const std::string& pin) {
  const std::string level = ScalarText(v, pin);
  if (level == "1" || level == "high") return PinWant::High;
  if (level == "0" || level == "low") return PinWant::Low;
  if (level == "open") return PinWant::Open;
  if (level == "conflict") return PinWant::Conflict;
  throw ReadError(v.Mark(),
                  pin + " must be 1, 0, high, low, open or conflict, got '" + level + "'");
}

// A check of one pin's net; `who` names the component (empty: the microcontroller).
Check PinCheck(const std::string& who, const std::string& pinName, int pin, PinWant want) {
  const std::string shown = who.empty() ? pinName : who + " " + pinName;
  return {shown + " " + kPinWantNames[static_cast<int>(want)],
          [who, pin, want](CheckContext& ctx, std::string& found) {
            const ovel::Component* c =
                who.empty() ? ctx.session.sim.circuit().mcu() : FindComponent(ctx.session, who);
            if (!c) {
              found = "no " + (who.empty() ? std::string("microcontroller") : who);
              return false;
            }
            // Has to be settled before the level is read, since a level plus one never reaches
            // Conflict.
            if (want == PinWant::Conflict) {
              const bool conflict = PinConflict(ctx.session, *c, pin);
              found = conflict ? "in conflict" : "no conflict";
              return conflict;
            }
            // The level is -1 for no driver, 0 for low and 1 for high, and adding one gives
            // PinWant's number. A net at 1 gives 2, so `PB0: high` holds, and `PB0: low`, which
            // wants 1, fails with "high" in `found`.
            const int level = PinLevel(ctx.session, *c, pin);
            const bool holds = level + 1 == static_cast<int>(want);
            found = kPinWantNames[level + 1];
            // Asked only when the check failed and its text is wanted; it adds to the message and
            // leaves the result as it is.
            if (!holds && ctx.describe && PinConflict(ctx.session, *c, pin))
              found += " (drivers in conflict)";
            return holds;
          }};
}

// `pins:` holds microcontroller pins (PB0: high) and components' pins by label
// (LED0: {K: low}).
void ReadPins(const YAML::Node& v, const ovel::Circuit& circuit, std::vector<Check>& out) {
  RequireMap(v, "pins");
  for (const auto& kv : v) {
    const std::string name = ScalarText(kv.first, "pin name");
    // Microcontroller names are tried first, so a component labelled PB0 cannot be reached through
    // this key. Index 0 is a valid pin; a negative one means the name is not a microcontroller
    // pin.
    const int mcuPin = McuPinIndex(name);
    if (mcuPin >= 0) {
      if (!circuit.mcu()) throw ReadError(kv.first.Mark(), "no microcontroller in the project");
      out.push_back(PinCheck("", name, mcuPin, ReadPinWant(kv.second, name)));
      continue;
    }
    const ovel::Component* part = FindComponent(circuit, name);
    if (!part)
      throw ReadError(kv.first.Mark(), "unknown pin '" + name +
                                           "' (PB0-PB7, PC0-PC6, PD0-PD7, or a component's "
                                           "label with a map of its pins such as LED0: {K: low}; "
                                           "labels: " +
                                           LabelList(circuit) + ")");
    const ovel::Component& c = *part;
    // An empty map would add no check, and other keys of the condition could hide that from the
    // test at the end of ReadCondition, so it is refused here.
    if (!kv.second.IsMap() || kv.second.size() == 0)
      throw ReadError(kv.second.Mark(), "the pins of " + name + " are a map of its pin names (" +
                                            PinNameList(c) + ") and levels");
    for (const auto& pinKv : kv.second) {
      const std::string pinName = ScalarText(pinKv.first, "pin name");
      const int pin = PinIndexByName(c, pinName);
      if (pin < 0)
        throw ReadError(pinKv.first.Mark(),
                        name + " has no pin '" + pinName + "' (its pins: " + PinNameList(c) + ")");
      out.push_back(PinCheck(name, pinName, pin, ReadPinWant(pinKv.second, name + " " + pinName)));
    }
  }
}

void ReadVariables(const YAML::Node& v, const ovel::Circuit&, std::vector<Check>& out) {
  RequireMap(v, "variables");
  for (const auto& kv : v) {
    const std::string name = ScalarText(kv.first, "variable name");
    // Exactly one capital letter gets through, which keeps the index below within 0 to 25: C gives
    // 2. Lower case is refused, not converted.
    if (name.size() != 1 || name[0] < 'A' || name[0] > 'Z')
      throw ReadError(kv.first.Mark(), "variables are named A to Z, got '" + name + "'");
    NumberMatcher m = ReadNumber(kv.second, name);
    const size_t index = static_cast<size_t>(name[0] - 'A');
    out.push_back({name + " = " + m.Describe(), [index, m](CheckContext& ctx, std::string& found) {
                     const double value = ctx.session.run.interpreter().state().variables[index];
                     found = FormatNumber(value);
                     return m.Matches(value);
                   }});
  }
}

void ReadLcd(const YAML::Node& v, const ovel::Circuit& circuit, std::vector<Check>& out) {
  DevicePick pick = PickDevice(v, "LCD", {"shownCodes", "dots"}, circuit, {"line1", "line2"});
  // PickDevice has made sure that line1 or line2 is there, so the loop adds at least one check. It
  // counts from 0 for LcdLines, while the key and the message count from 1.
  for (int line = 0; line < 2; ++line) {
    const std::string key = "line" + std::to_string(line + 1);
    if (!v[key]) continue;
    TextMatcher m = ReadText(v[key], "lcd " + key);
    out.push_back({"LCD line " + std::to_string(line + 1) + " " + m.Describe(),
                   [pick, m, line](CheckContext& ctx, std::string& found) {
                     const ovel::Component* c = pick.Find(ctx.session, found);
                     if (!c) return false;
                     const std::string text = LcdLines(*c)[static_cast<size_t>(line)];
                     found = Quoted(text);
                     return m.Matches(text);
                   }});
  }
}

// The display's digits or segments, from its state.
std::vector<std::string> DisplaySegments(const ovel::Component& c) {
  // A state without `segments` gives an empty list, because value() falls back to the empty array.
  std::vector<std::string> digits;
  for (const Json& d : DeviceState(c).value("segments", Json::array()))
    digits.push_back(d.get<std::string>());
  return digits;
}

void ReadDisplay(const YAML::Node& v, const ovel::Circuit& circuit, std::vector<Check>& out) {
  DevicePick pick =
      PickDevice(v, "seven-segment display", {"segments"}, circuit, {"digits", "segments"});
  // `digits` and `segments` may stand together and become separate checks: the first joins all
  // digits into one text for one matcher, the second has a matcher for each digit.
  if (v["digits"]) {
    TextMatcher m = ReadText(v["digits"], "display digits");
    out.push_back(
        {"display digits " + m.Describe(), [pick, m](CheckContext& ctx, std::string& found) {
           const ovel::Component* c = pick.Find(ctx.session, found);
           if (!c) return false;
           std::string text;
           for (const std::string& d : DisplaySegments(*c)) text += DigitText(d);
           found = Quoted(text);
           return m.Matches(text);
         }});
  }
  if (v["segments"]) {
    if (!v["segments"].IsSequence())
      throw ReadError(v["segments"].Mark(), "display segments must be a list, one entry per digit");
    std::vector<TextMatcher> want;
    for (const auto& item : v["segments"]) want.push_back(ReadText(item, "display segments"));
    std::string described;
    for (const auto& w : want) described += (described.empty() ? "" : ", ") + w.Describe();
    out.push_back({"display segments [" + described + "]",
                   [pick, want](CheckContext& ctx, std::string& found) {
                     const ovel::Component* c = pick.Find(ctx.session, found);
                     if (!c) return false;
                     std::vector<std::string> lit;
                     for (const std::string& d : DisplaySegments(*c))
                       lit.push_back(SegmentLetters(d));
                     found = QuotedList(lit);
                     // Extra digits of the display are not compared: two entries on a four-digit
                     // display test the first two. A display with fewer digits fails here, before
                     // the loop could read past the end of `lit`.
                     if (lit.size() < want.size()) return false;
                     for (size_t i = 0; i < want.size(); ++i)
                       if (!want[i].Matches(lit[i])) return false;
                     return true;
                   }});
  }
}

void ReadMatrix(const YAML::Node& v, const ovel::Circuit& circuit, std::vector<Check>& out) {
  DevicePick pick = PickDevice(v, "dot matrix", {"pixels"}, circuit, {"rows"});
  const YAML::Node rowsNode = v["rows"];
  if (!rowsNode || !rowsNode.IsSequence())
    throw ReadError(v.Mark(), "matrix needs rows: a list of rows of '#' (lit) and '.' (dark)");
  std::vector<std::string> want;
  for (const auto& item : rowsNode) {
    std::string row = ScalarText(item, "matrix row");
    if (row.find_first_not_of("#.") != std::string::npos)
      throw ReadError(item.Mark(), "a matrix row holds only '#' (lit) and '.' (dark)");
    want.push_back(row);
  }
  out.push_back(
      {"dot matrix rows " + QuotedList(want), [pick, want](CheckContext& ctx, std::string& found) {
         const ovel::Component* c = pick.Find(ctx.session, found);
         if (!c) return false;
         const Json pixels = DeviceState(*c).value("pixels", Json::array());
         std::vector<std::string> got;
         // A device with fewer rows than wanted has failed from the start, as the loop stops at
         // the shorter of the two; the rows it has are still gathered for the message.
         bool same = want.size() <= pixels.size();
         // Only the top-left corner the rows cover is compared.
         for (size_t r = 0; r < want.size() && r < pixels.size(); ++r) {
           std::string row = MatrixRow(pixels[r].get<std::string>());
           // Cuts the row to the wanted width and never lengthens it: a wanted "#.#" against
           // "#.#....." compares "#.#" and passes, while a row narrower than wanted stays short
           // and fails. For an empty wanted row one column is kept, so it differs from any row
           // that has pixels.
           row.resize(std::min(row.size(), std::max(want[r].size(), size_t{1})));
           same = same && row == want[r];
           got.push_back(row);
         }
         found = QuotedList(got);
         return same;
       }});
}

// A motor's or a servo's numbers: `fields` are both what picks the device and what
// the check may compare.
void ReadAngles(const YAML::Node& v, const std::string& name,
                const std::vector<std::string>& fields, const ovel::Circuit& circuit,
                std::vector<Check>& out) {
  DevicePick pick = PickDevice(v, name, fields, circuit, fields);
  // The checks come in the order of `fields`, not of the YAML: `{speed: 10, angle: [0, 90]}` under
  // `motor` gives angle first, then speed.
  for (const std::string& field : fields)
    if (v[field]) out.push_back(StateNumber(pick, field, ReadNumber(v[field], name + " " + field)));
}

void ReadVoltmeter(const YAML::Node& v, const ovel::Circuit& circuit, std::vector<Check>& out) {
  // This pick serves the short form, a value or list directly under `voltmeter`, which cannot name
  // a component. The map form replaces it with the one from PickDevice; the short form does not go
  // through there and so needs its own test that the project has such a device.
  DevicePick pick{"voltmeter", "", {"reading"}};
  YAML::Node value = v;
  if (v.IsMap()) {
    pick = PickDevice(v, "voltmeter", {"reading"}, circuit, {"reading"});
    value = v["reading"];
  } else if (!FindWithFields(circuit, pick.fields)) {
    throw ReadError(v.Mark(), "no voltmeter in the project");
  }
  // A number or range compares the value; anything else the text as shown.
  std::optional<NumberMatcher> number;
  // A list goes through ReadNumber and any other value through ReadText, so exactly one of the two
  // optionals is set. The check relies on that when it uses `number` after finding `text` empty.
  if (value.IsSequence()) number = ReadNumber(value, "voltmeter reading");
  std::optional<TextMatcher> text;
  if (!number) text = ReadText(value, "voltmeter reading");
  const std::string what = number ? number->Describe() : text->Describe();
  out.push_back(
      {"voltmeter reading " + what, [pick, number, text](CheckContext& ctx, std::string& found) {
         const ovel::Component* c = pick.Find(ctx.session, found);
         if (!c) return false;
         const std::string reading = DeviceState(*c).value("reading", "");
         found = Quoted(reading);
         if (text) return text->Matches(reading);
         // strtod takes the number at the start of the text and ignores what follows, so "4.98 V"
         // is compared as 4.98.
         return number->Matches(std::strtod(reading.c_str(), nullptr));
       }});
}

void ReadState(const YAML::Node& v, const ovel::Circuit& circuit, std::vector<Check>& out) {
  RequireMap(v, "state");
  for (const auto& kv : v) {
    const std::string who = ScalarText(kv.first, "component");
    // The state is read once from the project so that an unknown field name is refused now, with
    // the existing names listed.
    const Json fields = DeviceState(ProjectComponent(kv.first, who, circuit));
    RequireMap(kv.second, "state of " + who);
    // With `chosen` set, Find goes by the label and does not use the empty field list.
    DevicePick pick{who, who, {}};
    for (const auto& field : kv.second) {
      const std::string name = ScalarText(field.first, "state field");
      if (!fields.contains(name)) {
        std::string known;
        for (const auto& [key, value] : fields.items()) known += (known.empty() ? "" : ", ") + key;
        throw ReadError(field.first.Mark(),
                        who + " has no state field '" + name +
                            "' (its fields: " + (known.empty() ? "none" : known) + ")");
      }
      // A list is a numeric range and needs a number in the state. A single value is matched as
      // text below, even when it looks like a number.
      if (field.second.IsSequence()) {
        out.push_back(StateNumber(pick, name, ReadNumber(field.second, who + " " + name)));
        continue;
      }
      TextMatcher m = ReadText(field.second, who + " " + name);
      out.push_back({who + " " + name + " " + m.Describe(),
                     [pick, name, m](CheckContext& ctx, std::string& found) {
                       const ovel::Component* c = pick.Find(ctx.session, found);
                       if (!c) return false;
                       const Json state = DeviceState(*c);
                       if (!state.contains(name)) {
                         found = "no " + name + " in its state";
                         return false;
                       }
                       const Json& j = state[name];
                       // A string is taken without JSON quotes and anything else as its JSON text:
                       // true is "true", 90.0 is "90.0". The matcher must see this bare text, so
                       // the quotes for the message are put on only afterwards.
                       found = j.is_string() ? j.get<std::string>() : j.dump();
                       const bool ok = m.Matches(found);
                       found = Quoted(found);
                       return ok;
                     }});
    }
  }
}

// The words are compared exactly, so `True` and `on` are refused.
bool ReadBool(const YAML::Node& v, const std::string& what) {
  const std::string text = ScalarText(v, what);
  if (text == "true" || text == "yes") return true;
  if (text == "false" || text == "no") return false;
  throw ReadError(v.Mark(), what + " must be true or false, got '" + text + "'");
}

void ReadEnded(const YAML::Node& v, const ovel::Circuit&, std::vector<Check>& out) {
  const bool ended = ReadBool(v, "ended");
  out.push_back({ended ? "the end of the run" : "the program still running",
                 [ended](CheckContext& ctx, std::string& found) {
                   const bool running = ctx.session.run.flags().Running;
                   // Without ctx.describe only the result is worked out and `found` is left as it
                   // came. The check holds when the two flags differ: `ended: true` needs running
                   // to be false.
                   if (!ctx.describe) return ended != running;
                   found =
                       running
                           ? "it is running at line " +
                                 std::to_string(ctx.session.run.interpreter().state().currentLine)
                           : "it has ended";
                   return ended != running;
                 }});
}

// A sound entry as written in `sound:` lists: kind and text.
std::string SoundText(const ovel::StartedSound& s) {
  // A clock's text is put together from its words with single spaces: "six" and "thirty" give "six
  // thirty". The comparison and the message both use this form, so a pattern for a clock has to
  // match the joined words.
  if (s.kind != ovel::SoundKind::Clock) return s.text;
  std::string words;
  for (const std::string& w : s.words) words += (words.empty() ? "" : " ") + w;
  return words;
}

void ReadSound(const YAML::Node& v, const ovel::Circuit&, std::vector<Check>& out) {
  if (!v.IsSequence())
    throw ReadError(v.Mark(), "sound must be a list of tunes, phrases or clocks");
  struct Want {
    std::string kind;  // empty: any kind
    TextMatcher text;
  };
  std::vector<Want> want;
  std::string described;
  for (const auto& item : v) {
    if (item.IsMap()) {
      // Just the first entry of the map is read below, so a second key would go unnoticed if it
      // were not refused here.
      if (item.size() != 1)
        throw ReadError(item.Mark(), "a sound entry is one of tune:, phrase: or clock:");
      const std::string kind = ScalarText(item.begin()->first, "sound kind");
      if (kind != "tune" && kind != "phrase" && kind != "clock")
        throw ReadError(item.begin()->first.Mark(),
                        "a sound entry is tune:, phrase: or clock:, got '" + kind + "'");
      want.push_back({kind, ReadText(item.begin()->second, kind)});
    } else {
      want.push_back({"", ReadText(item, "sound")});
    }
    described += (described.empty() ? "" : ", ") +
                 (want.back().kind.empty() ? "" : want.back().kind + " ") +
                 want.back().text.Describe();
  }
  out.push_back({"sounds [" + described + "]", [want](CheckContext& ctx, std::string& found) {
                   const ovel::HeadlessSound* h = ctx.session.headless.get();
                   std::vector<ovel::StartedSound> started;
                   // Without a headless sound the list stays empty, and the check then holds only
                   // for `sound: []`.
                   if (h) started = h->started();
                   found = "[";
                   for (size_t i = 0; i < started.size(); ++i)
                     found += (i ? ", " : "") + std::string(ovel::SoundKindName(started[i].kind)) +
                              " " + Quoted(SoundText(started[i]));
                   found += "]";
                   // The wanted list is the whole list in order: one sound too many fails as
                   // surely as one too few. Equal sizes also keep started[i] in range in the loop.
                   if (started.size() != want.size()) return false;
                   for (size_t i = 0; i < want.size(); ++i) {
                     if (!want[i].kind.empty() &&
                         want[i].kind != ovel::SoundKindName(started[i].kind))
                       return false;
                     if (!want[i].text.Matches(SoundText(started[i]))) return false;
                   }
                   return true;
                 }});
}

using KeyReader = void (*)(const YAML::Node&, const ovel::Circuit&, std::vector<Check>&);

// Built at the first call and kept, so the returned reference stays valid. The lambdas capture
// nothing, which lets them convert to KeyReader, and they supply the flags or names their readers
// need. As std::map sorts its keys, the list of known checks in an error message is in
// alphabetical order.
const std::map<std::string, KeyReader>& KeyReaders() {
  static const std::map<std::string, KeyReader> readers = {
      {"message",
       [](const YAML::Node& v, const ovel::Circuit&, std::vector<Check>& o) {
         o.push_back(LineAppeared(ReadText(v, "message"), false));
       }},
      {"printed",
       [](const YAML::Node& v, const ovel::Circuit&, std::vector<Check>& o) {
         // The value's form decides: a list is compared through ReadLinesSoFar, a single value
         // through LineAppeared.
         o.push_back(v.IsSequence() ? ReadLinesSoFar(v, "printed", true, false)
                                    : LineAppeared(ReadText(v, "printed"), true));
       }},
      {"messages",
       [](const YAML::Node& v, const ovel::Circuit&, std::vector<Check>& o) {
         o.push_back(ReadLinesSoFar(v, "messages", false, false));
       }},
      {"messages-include",
       [](const YAML::Node& v, const ovel::Circuit&, std::vector<Check>& o) {
         o.push_back(ReadLinesSoFar(v, "messages-include", false, true));
       }},
      {"lit", [](const YAML::Node& v, const ovel::Circuit& c,
                 std::vector<Check>& o) { ReadLeds(v, true, c, o); }},
      {"dark", [](const YAML::Node& v, const ovel::Circuit& c,
                  std::vector<Check>& o) { ReadLeds(v, false, c, o); }},
      {"pins", ReadPins},
      {"variables", ReadVariables},
      {"lcd", ReadLcd},
      {"display", ReadDisplay},
      {"matrix", ReadMatrix},
      {"motor",
       [](const YAML::Node& v, const ovel::Circuit& c, std::vector<Check>& o) {
         ReadAngles(v, "motor", {"angle", "speed"}, c, o);
       }},
      {"servo",
       [](const YAML::Node& v, const ovel::Circuit& c, std::vector<Check>& o) {
         ReadAngles(v, "servo", {"angle", "position"}, c, o);
       }},
      {"voltmeter", ReadVoltmeter},
      {"state", ReadState},
      {"ended", ReadEnded},
      {"sound", ReadSound},
  };
  return readers;
}

// An LED asked to be both lit and dark at once fails every program.
void RefuseLitAndDark(const YAML::Node& node) {
  // Labels are compared as written, before any component is looked up: `lit: [D1, D2]` with `dark:
  // D2` throws at the D2 under `dark`. Entries that are not scalars are passed over here and left
  // to ReadLeds.
  if (!node["lit"] || !node["dark"]) return;
  for (const YAML::Node& lit : OneOrMany(node["lit"]))
    for (const YAML::Node& dark : OneOrMany(node["dark"]))
      if (lit.IsScalar() && dark.IsScalar() && lit.Scalar() == dark.Scalar())
        throw ReadError(dark.Mark(), "'" + dark.Scalar() +
                                         "' is asked to be lit and dark at once, which no "
                                         "program can show");
}

}  // namespace

// Tells whether one condition asks for a single printed line or message together with the state of
// a device. A list under `printed` does not count as print, and `variables`, `ended` and `sound`
// do not count as state. Keys that are not scalars are skipped, since this function only answers a
// question and leaves errors to ReadCondition.
bool MixesPrintAndState(const YAML::Node& node) {
  if (!node.IsMap()) return false;
  bool print = false, state = false;
  for (const auto& kv : node) {
    if (!kv.first.IsScalar()) continue;
    const std::string& key = kv.first.Scalar();
    if ((key == "printed" || key == "message") && kv.second.IsScalar()) print = true;
    for (const char* k : {"lit", "dark", "pins", "lcd", "display", "matrix", "motor", "servo",
                          "voltmeter", "state"})
      state = state || key == k;
  }
  return print && state;
}

std::vector<Check> ReadCondition(const YAML::Node& node, const ovel::Circuit& circuit) {
  std::vector<Check> checks;
  // The bare word `end` is short for `ended: true`, so a node with that value is made for
  // ReadEnded. Any other scalar goes on to RequireMap and is refused.
  if (node.IsScalar() && node.Scalar() == "end") {
    ReadEnded(YAML::Node("true"), circuit, checks);
    return checks;
  }
  RequireMap(node, "a condition");
  // Looks up keys, so it has to come after RequireMap.
  RefuseLitAndDark(node);
  for (const auto& kv : node) {
    const std::string key = ScalarText(kv.first, "a condition key");
    auto it = KeyReaders().find(key);
    if (it == KeyReaders().end()) {
      std::string known;
      for (const auto& [name, reader] : KeyReaders()) known += (known.empty() ? "" : ", ") + name;
      throw ReadError(kv.first.Mark(), "unknown check '" + key + "' (known: " + known + ")");
    }
    it->second(kv.second, circuit, checks);
  }
  // A well-formed map can still give nothing, as `{}` and `lit: []` do; the caller gets an error
  // for it and never an empty list.
  if (checks.empty()) throw ReadError(node.Mark(), "the condition checks nothing");
  return checks;
}

}  // namespace ovelcli::scenario
