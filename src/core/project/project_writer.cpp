/*
 * Builds the project text in one string: the prolog, then the root with its COMP and CONN lists,
 * encoded as a last step. Emitter appends each line and tracks the nesting depth, so each Open
 * needs a matching Close. The layout mirrors what the reader expects, with each entry's fields in
 * a CtrlNode inside a record. Empty lists are written as a single empty element.
 */
#include <string>

#include "kinds/registry.h"
#include "project/project_file.h"
#include "project/prolog.h"

namespace ovel {
namespace {

// Emits elements one per line with two-space indentation and CR LF line ends.
class Emitter {
 public:
  explicit Emitter(std::string& out) : out_(out) {}

  void Line(std::string_view text) {
    // Two blanks per level: at depth 3 a line starts with six.
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
    out_.append(text);
    out_.append("\r\n");
  }
  void Open(std::string_view tag, std::string_view attrs = {}) {
    Line(Tag(tag, attrs, ""));
    ++depth_;
  }
  void Close(std::string_view tag) {
    // The depth drops before the line is written, so the end tag lines up with its start tag.
    --depth_;
    Line("</" + std::string(tag) + ">");
  }
  void Empty(std::string_view tag) { Line(Tag(tag, {}, "/")); }
  void Value(std::string_view tag, int v) {
    Line("<" + std::string(tag) + ">" + std::to_string(v) + "</" + std::string(tag) + ">");
  }

 private:
  // Names and attributes go in as given, without escaping, so callers must pass text that is
  // already valid XML.
  static std::string Tag(std::string_view tag, std::string_view attrs, std::string_view slash) {
    std::string s = "<" + std::string(tag);
    if (!attrs.empty()) s += " " + std::string(attrs);
    return s + std::string(slash) + ">";
  }
  std::string& out_;
  int depth_ = 0;
};

std::string TypeAttr(int type) {
  return "TYPE=\"" + std::to_string(type) + "\"";
}

// The reverse of the reader's StyleFromCode for codes 1 to 3; 0 makes the caller leave the
// attribute out.
int WireTypeCode(LineStyle s) {
  switch (s) {
    case LineStyle::Straight:
      return 1;
    case LineStyle::ElbowHorizontal:
      return 2;
    case LineStyle::ElbowVertical:
      return 3;
    default:
      return 0;  // curved: written without TYPE
  }
}

}  // namespace

std::string WriteProjectXml(const Circuit& circuit, const Prolog& prolog) {
  std::string out = prolog.text;
  // A prolog without a final line break would put the root on its last line; an empty prolog gets
  // no blank line.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  Emitter e(out);
  e.Open("OVELSIMU");

  if (circuit.size() == 0) {
    e.Empty("COMP");
  } else {
    e.Open("COMP");
    for (const auto& c : circuit.components()) {
      e.Open("record");
      e.Open("CtrlNode", TypeAttr(c->kindSpec().fileType));
      e.Value("POSX", c->x);
      e.Value("POSY", c->y);
      if (c->kindSpec().instances > 0) {
        // A component whose slot a later duplicate took keeps its own model number, so
        // that reading the file back gives the same components in the same order.
        const int slot = circuit.SlotOf(c.get());
        if (slot >= 0)
          e.Value("MODEL", PaletteBySlot(slot).model);
        else if (c->paletteItem)
          e.Value("MODEL", c->paletteItem->model);
      }
      e.Close("CtrlNode");
      e.Close("record");
    }
    e.Close("COMP");
  }

  std::vector<const Wire*> written;
  for (const Wire& w : circuit.wires()) {
    auto [st, si] = circuit.LocatePin(w.src);
    auto [dt, di] = circuit.LocatePin(w.dst);
    // A wire is written only if both ends have a type and an index. Collecting these wires first
    // shows whether CONN is empty before its tag is written.
    if (st >= 0 && si >= 0 && dt >= 0 && di >= 0) written.push_back(&w);
  }
  if (written.empty()) {
    e.Empty("CONN");
  } else {
    e.Open("CONN");
    for (const Wire* w : written) {
      auto [st, si] = circuit.LocatePin(w->src);
      auto [dt, di] = circuit.LocatePin(w->dst);
      const int type = WireTypeCode(w->style);
      e.Open("record");
      e.Open("CtrlNode", type ? TypeAttr(type) : std::string());
      e.Value("SRCT", st);
      e.Value("SRCI", si);
      e.Value("DSTT", dt);
      e.Value("DSTI", di);
      if (w->bends.empty()) {
        e.Empty("POINT");
      } else {
        e.Open("POINT");
        // Bends keep their order, since the reader appends them in the order of the file.
        for (const Point& p : w->bends) {
          e.Open("record");
          e.Open("CtrlNode");
          e.Value("POSX", p.x);
          e.Value("POSY", p.y);
          e.Close("CtrlNode");
          e.Close("record");
        }
        e.Close("POINT");
      }
      e.Close("CtrlNode");
      e.Close("record");
    }
    e.Close("CONN");
  }
  e.Close("OVELSIMU");
  // The emitter holds a reference to this string, so it may be moved away only after the last
  // Close.
  return EncodeProjectText(std::move(out), prolog.encoding);
}

}  // namespace ovel
