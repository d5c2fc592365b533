/*
 * Turns the bytes of a project file into a new circuit and the prolog that stood before its root.
 * ReadProjectFile loads the bytes and passes them to ParseProject, which decodes them, parses the
 * XML, and walks the COMP records before the CONN records. Numbers go through ReadInt, where -1
 * stands for anything missing or malformed. XML errors stop the load with a message, while
 * component records of unknown type or model are skipped.
 */
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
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
int ReadInt(const char* text) {
  if (!text) return -1;
  while (*text == ' ' || *text == '\t') ++text;
  // from_chars accepts a minus sign but no plus, so a plus is stepped over here.
  if (*text == '+') ++text;
  const char* end = text + std::strlen(text);
  long long v = 0;
  auto [ptr, ec] = std::from_chars(text, end, v);
  // The number must reach the end of the text: "12" reads as 12, but "12px" and "12 " read as -1.
  if (ec != std::errc() || ptr != end || ptr == text) return -1;
  if (v < INT32_MIN || v > INT32_MAX) return -1;
  return static_cast<int>(v);
}

int ChildInt(pugi::xml_node node, const char* name) {
  pugi::xml_node c = node.child(name);
  return c ? ReadInt(c.child_value()) : -1;
}

int AttrInt(pugi::xml_node node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  return a ? ReadInt(a.value()) : -1;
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

void ReadComponent(Circuit& circuit, pugi::xml_node rec) {
  const int type = AttrInt(rec, "TYPE");
  const KindSpec* kind = KindByFileType(type);
  if (!kind) return;
  // MODEL is read only for kinds that have instances; the others look up model 0. A missing MODEL
  // becomes -1 and goes to the palette lookup like any other number.
  const int model = kind->instances > 0 ? ChildInt(rec, "MODEL") : 0;
  const PaletteItem* item = PaletteByModel(kind->ownerType, model);
  if (!item) return;
  Component& c = circuit.Create(*item);
  c.x = ChildInt(rec, "POSX");
  c.y = ChildInt(rec, "POSY");
}

LineStyle StyleFromCode(int code) {
  switch (code) {
    case 2:
      return LineStyle::ElbowHorizontal;
    case 3:
      return LineStyle::ElbowVertical;
    // Covers code 1, unknown codes, and a missing TYPE, which arrives as -1.
    default:
      return LineStyle::Straight;
  }
}

void ReadConnection(Circuit& circuit, pugi::xml_node rec) {
  Wire w;
  w.style = StyleFromCode(AttrInt(rec, "TYPE"));
  // Each end is stored as a type and an index, and is looked up among the components already in
  // the circuit.
  w.src = circuit.PinShapeAt(ChildInt(rec, "SRCT"), ChildInt(rec, "SRCI"));
  w.dst = circuit.PinShapeAt(ChildInt(rec, "DSTT"), ChildInt(rec, "DSTI"));
  ForEachElement(rec.child("POINT"), [&](pugi::xml_node p) {
    pugi::xml_node pt = FirstElement(p);
    w.bends.push_back({ChildInt(pt, "POSX"), ChildInt(pt, "POSY")});
  });
  circuit.AddWire(std::move(w));
}

int LineOf(std::string_view text, ptrdiff_t offset) {
  int line = 1;
  for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
    if (text[static_cast<size_t>(i)] == '\n') ++line;
  return line;
}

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

}  // namespace

bool ParseProject(std::string_view bytes, std::string_view name, LoadedProject& out,
                  ProjectError& error) {
  TextEncoding readAs = TextEncoding::EightBit;
  const std::string text = DecodeProjectBytes(bytes, readAs);
  pugi::xml_document doc;
  pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_full,
                      readAs == TextEncoding::EightBit ? pugi::encoding_auto : pugi::encoding_utf8);
  if (!r) {
    std::ostringstream msg;
    msg << name << ": " << Reason(r, text) << " (line " << LineOf(text, r.offset) << ", offset "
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
  // A missing COMP, CONN or POINT reads as an empty list.
  ForEachElement(root.child("COMP"), [&](pugi::xml_node wrapper) {
    if (pugi::xml_node rec = FirstElement(wrapper)) ReadComponent(*circuit, rec);
  });
  ForEachElement(root.child("CONN"), [&](pugi::xml_node wrapper) {
    if (pugi::xml_node rec = FirstElement(wrapper)) ReadConnection(*circuit, rec);
  });
  // The output is filled only after all parsing is done, so a failed load leaves the caller's
  // previous circuit and prolog in place.
  out.circuit = std::move(circuit);
  out.prolog = ExtractProlog(text, readAs);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  // Binary mode keeps CR LF and UTF-16 bytes unchanged for the decoder.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  // The caller's text is replaced only on success; an empty file succeeds with empty text.
  text = ss.str();
  return true;
}

bool ReadProjectFile(const std::string& path, LoadedProject& out, ProjectError& error) {
  std::string text;
  if (!ReadWholeFile(path, text, error.message)) return false;
  return ParseProject(text, path, out, error);
}

}  // namespace ovel
