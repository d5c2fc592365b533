#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "project/project_file.h"
#include "project/prolog.h"

#include "kinds/factory.h"
#include "kinds/registry.h"

namespace ovel {
namespace {

// An integer value as the reader takes it: optional blanks and sign, then digits and
// nothing else, within 32 bits; anything else (absent included) reads as -1.
bool ParseInt(const char* text, int& value) {
  value = -1;
  if (!text) return false;
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '+') ++text;
  const char* end = text + std::strlen(text);
  long long v = 0;
  auto [ptr, ec] = std::from_chars(text, end, v);
  if (ec != std::errc() || ptr != end || ptr == text) return false;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

int AttrInt(pugi::xml_node node, const char* name) {
  int v = -1;
  if (pugi::xml_attribute a = node.attribute(name)) ParseInt(a.value(), v);
  return v;
}

// A value as a message quotes it: a few dozen characters at most.
std::string Shown(const char* value) {
  constexpr size_t kLongest = 40;
  const std::string_view v(value);
  return v.size() <= kLongest ? std::string(v) : std::string(v.substr(0, kLongest)) + "...";
}

// The document is parsed with comments and processing instructions kept as nodes, so the first
// child need not be an element.
pugi::xml_node FirstElement(pugi::xml_node node) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return c;
  return {};
}

template <typename F>
void ForEachElement(pugi::xml_node node, F f) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) f(c);
}

// Line numbers of offsets into the text, found by a search over the line starts, so that
// a file with a note on every line costs no more than one pass.
class Lines {
 public:
  explicit Lines(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') ends_.push_back(static_cast<ptrdiff_t>(i));
  }
  int Of(ptrdiff_t offset) const {
    return static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), offset) - ends_.begin()) +
           1;
  }

 private:
  std::vector<ptrdiff_t> ends_;
};

// Reads the records into a circuit. A component record the reader cannot make refuses
// the file: wires address components by their position, so leaving one out would move
// every wire after it onto another component, and the next save would write that. What
// is read but cannot be kept as it stands (a position that is not a whole number, a
// wire end that names no pin), and whatever is not read at all (an element or attribute
// of a newer version), becomes a note for the user: a save would not write it back.
class RecordReader {
 public:
  RecordReader(std::string_view name, const Lines& lines, Circuit& circuit,
               std::vector<std::string>& notes)
      : name_(name), lines_(lines), circuit_(circuit), notes_(notes) {}

  bool Component(pugi::xml_node wrapper, size_t index, std::string& error) {
    pugi::xml_node rec = FirstElement(wrapper);
    const std::string what = "component record " + std::to_string(index);
    if (!rec) {
      error = Where(wrapper) + what + " holds no record element";
      return false;
    }
    const int type = AttrInt(rec, "TYPE");
    const KindSpec* kind = KindByFileType(type);
    if (!kind) {
      error =
          Where(rec) + what +
          (rec.attribute("TYPE") ? " has the kind TYPE=\"" + Shown(rec.attribute("TYPE").value()) +
                                       "\", which this version does not know"
                                 : " has no kind (no TYPE attribute)");
      return false;
    }
    int model = 0;
    if (kind->instances > 0) {
      pugi::xml_node m = rec.child("MODEL");
      ParseInt(m ? m.child_value() : nullptr, model);
    }
    const PaletteItem* item = PaletteByModel(kind->ownerType, model);
    if (!item) {
      error = Where(rec) + what + " (TYPE " + std::to_string(type) + ") has " +
              (rec.child("MODEL") ? "the MODEL \"" + Shown(rec.child("MODEL").child_value()) +
                                        "\", which names none of its kind's instances"
                                  : "no MODEL, which its kind needs");
      return false;
    }
    Unused(rec, {"POSX", "POSY", kind->instances > 0 ? "MODEL" : "POSX"}, what);
    class Component& c = circuit_.Create(*item);
    c.x = Coordinate(rec, "POSX", what);
    c.y = Coordinate(rec, "POSY", what);
    return true;
  }

  void Connection(pugi::xml_node wrapper, size_t index) {
    pugi::xml_node rec = FirstElement(wrapper);
    const std::string what = "wire record " + std::to_string(index);
    Unused(rec, {"SRCT", "SRCI", "DSTT", "DSTI", "POINT"}, what);
    Wire w;
    pugi::xml_attribute style = rec.attribute("TYPE");
    w.style = StyleFromCode(AttrInt(rec, "TYPE"));
    if (style && w.style == LineStyle::Straight && AttrInt(rec, "TYPE") != 1)
      Note(rec, what + " has the line style TYPE=\"" + Shown(style.value()) + "\", drawn straight");
    w.src = End(rec, "SRCT", "SRCI", what, "source");
    w.dst = End(rec, "DSTT", "DSTI", what, "destination");
    size_t bend = 0;
    ForEachElement(rec.child("POINT"), [&](pugi::xml_node p) {
      pugi::xml_node pt = FirstElement(p);
      const std::string point = what + ", bend point " + std::to_string(bend++);
      Unused(pt, {"POSX", "POSY"}, point, nullptr);
      const int x = Coordinate(pt, "POSX", point);
      w.bends.push_back({x, Coordinate(pt, "POSY", point)});
    });
    circuit_.AddWire(std::move(w));
  }

 private:
  static LineStyle StyleFromCode(int code) {
    switch (code) {
      case 2:
        return LineStyle::ElbowHorizontal;
      case 3:
        return LineStyle::ElbowVertical;
      default:
        return LineStyle::Straight;
    }
  }

  std::string Where(pugi::xml_node node) const {
    const ptrdiff_t at = node.offset_debug();
    return std::string(name_) + ": " +
           (at >= 0 ? "line " + std::to_string(lines_.Of(at)) + ": " : "");
  }

 public:
  // What a record holds besides what is read: elements after it in its wrapper, children
  // not named in `used` (or named twice) and attributes other than `attribute`.
  void Unused(pugi::xml_node rec, std::initializer_list<const char*> used, const std::string& what,
              const char* attribute = "TYPE") {
    for (pugi::xml_node e = rec.next_sibling(); e; e = e.next_sibling())
      if (e.type() == pugi::node_element)
        Note(e, what + ": the element <" + Shown(e.name()) + "> after it is not read");
    for (pugi::xml_attribute a = rec.first_attribute(); a; a = a.next_attribute())
      if (!attribute || std::strcmp(a.name(), attribute) != 0)
        Note(rec, what + ": the attribute " + Shown(a.name()) + " is not read");
    std::vector<std::string_view> seen;
    ForEachElement(rec, [&](pugi::xml_node e) {
      const std::string_view name = e.name();
      const bool known =
          std::any_of(used.begin(), used.end(), [&](const char* u) { return name == u; });
      const bool again = std::find(seen.begin(), seen.end(), name) != seen.end();
      seen.push_back(name);
      if (!known || again)
        Note(e, what + ": the element <" + Shown(e.name()) + ">" + (again ? " again" : "") +
                    " is not read");
    });
  }

 private:
  void Note(pugi::xml_node node, const std::string& text) {
    // A file full of the same fault needs no thousand lines to say so.
    constexpr size_t kShown = 20;
    if (notes_.size() < kShown)
      notes_.push_back(Where(node) + text);
    else
      ++more_;
    if (more_) {
      const std::string tail = "... and " + std::to_string(more_) + " more";
      if (notes_.size() == kShown)
        notes_.push_back(tail);
      else
        notes_.back() = tail;
    }
  }

  int Coordinate(pugi::xml_node rec, const char* tag, const std::string& what) {
    pugi::xml_node n = rec.child(tag);
    int v = -1;
    if (!n)
      Note(rec, what + " has no " + tag + "; placed at -1");
    else if (!ParseInt(n.child_value(), v))
      Note(n, what + ": " + tag + " \"" + Shown(n.child_value()) +
                  "\" is not a whole number; placed at -1");
    return v;
  }

  PinRef End(pugi::xml_node rec, const char* compTag, const char* pinTag, const std::string& what,
             const char* end) {
    int comp = -1, pin = -1;
    pugi::xml_node c = rec.child(compTag), p = rec.child(pinTag);
    ParseInt(c ? c.child_value() : nullptr, comp);
    ParseInt(p ? p.child_value() : nullptr, pin);
    PinRef ref = circuit_.PinShapeAt(comp, pin);
    if (!ref.comp)
      Note(rec, what + ": its " + end + " end (" + compTag + " \"" + Shown(c.child_value()) +
                    "\", " + pinTag + " \"" + Shown(p.child_value()) +
                    "\") is no pin of the circuit; the wire is left out when saving");
    return ref;
  }

  std::string_view name_;
  const Lines& lines_;
  Circuit& circuit_;
  std::vector<std::string>& notes_;
  size_t more_ = 0;
};

// What went wrong, in words: a document that stops in the middle says so instead of
// naming whichever tag the parser happened to be inside.
std::string Reason(const pugi::xml_parse_result& r, std::string_view text) {
  if (r.status == pugi::status_no_document_element) return "the file holds no XML document";
  // An error at the last character or beyond counts as a cut-off file: in a text of 100 bytes,
  // offsets from 99 up.
  if (!text.empty() && r.offset >= static_cast<ptrdiff_t>(text.size()) - 1)
    return "the file ends too early, before the document is complete";
  return r.description();
}

// Whether a file made of this prolog and a root parses again to that root: a prolog that
// the parser accepted only together with what followed it (a stray "?>" after an
// instruction), or one that holds elements itself, must not be written in front of a root.
bool PrologReadsBack(const Prolog& prolog) {
  TextEncoding readAs = TextEncoding::EightBit;
  const std::string text = DecodeProjectBytes(
      EncodeProjectText(prolog.text + "<OVELSIMU/>\r\n", prolog.encoding), readAs);
  pugi::xml_document doc;
  const pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_full,
                      readAs == TextEncoding::EightBit ? pugi::encoding_auto : pugi::encoding_utf8);
  // The one element must be the root put after it: markup that the prolog's scan took for
  // a declaration can hold elements (a root among them) that the parser reads as such.
  size_t elements = 0;
  ForEachElement(doc, [&](pugi::xml_node) { ++elements; });
  const pugi::xml_node root = doc.document_element();
  if (!r || elements != 1 || std::string_view(root.name()) != "OVELSIMU" || root.first_child() ||
      root.first_attribute())
    return false;
  const Prolog again = ExtractProlog(text, readAs);
  return again.text == prolog.text && again.encoding == prolog.encoding;
}

}  // namespace

bool ParseProject(std::string_view bytes, std::string_view name, LoadedProject& out,
                  ProjectError& error) {
  if (bytes.size() > kMaxProjectBytes) {
    error.message = std::string(name) + ": " + TooLarge(kMaxProjectBytes, "a project");
    return false;
  }
  TextEncoding readAs = TextEncoding::EightBit;
  const std::string text = DecodeProjectBytes(bytes, readAs);
  pugi::xml_document doc;
  pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_full,
                      readAs == TextEncoding::EightBit ? pugi::encoding_auto : pugi::encoding_utf8);
  if (!r) {
    std::ostringstream msg;
    msg << name << ": " << Reason(r, text) << " (line " << Lines(text).Of(r.offset) << ", offset "
        << r.offset << ")";
    error.message = msg.str();
    return false;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    error.message = std::string(name) + ": no root element";
    return false;
  }

  std::unique_ptr<Circuit> circuit = NewCircuit();
  std::vector<std::string> notes;
  const Lines lines(text);
  RecordReader reader(name, lines, *circuit, notes);
  // A missing COMP, CONN or POINT reads as an empty list.
  size_t index = 0;
  bool ok = true;
  ForEachElement(root.child("COMP"), [&](pugi::xml_node wrapper) {
    if (ok) ok = reader.Component(wrapper, index++, error.message);
  });
  if (!ok) {
    error.message += "; the file is not opened, so that saving cannot change what it holds";
    return false;
  }
  index = 0;
  ForEachElement(root.child("CONN"),
                 [&](pugi::xml_node wrapper) { reader.Connection(wrapper, index++); });
  reader.Unused(root, {"COMP", "CONN"}, "the root element", nullptr);
  Prolog prolog = ExtractProlog(text, readAs);
  if (!PrologReadsBack(prolog)) {
    notes.push_back(std::string(name) +
                    ": what stands before the root element cannot be written back as it is; "
                    "saving writes the usual declaration in its place");
    prolog = Prolog{};
  }
  out.circuit = std::move(circuit);
  out.prolog = std::move(prolog);
  out.notes = std::move(notes);
  return true;
}

bool ReadProjectFile(const std::string& path, LoadedProject& out, ProjectError& error) {
  std::string text;
  if (!ReadWholeFile(path, text, error.message, kMaxProjectBytes, "a project")) return false;
  return ParseProject(text, path, out, error);
}

}  // namespace ovel
