/*
 * Checks that a circuit survives the way from memory to project text and back, and that text
 * replaces a file on disk whole or not at all. Most tests get a Circuit from palette items or from
 * hand-written XML parsed into a LoadedProject, then write it with WriteProjectXml, handing back
 * the parsed prolog so that what stood before the root is kept. Wires name their ends by record
 * index and pin, so many cases check that no component record is lost or moved. Expected texts are
 * compared exactly, CR LF included, so a change of layout in the writer shows up here. The last
 * tests work on real files in a temporary directory that they clear before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "circuit/input_devices.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "project/project_file.h"

namespace ovel {
namespace {

// Lines joined with CR LF, as every written file has them.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string s;
  // The last line gets its ending too: Crlf({"a", "b"}) is "a\r\nb\r\n". A written project
  // therefore ends in a line break.
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// The number must be one the palette knows, since the looked-up pointer is dereferenced without a
// check.
const PaletteItem& Item(int number) {
  return *PaletteByItem(number);
}

TEST(ProjectWriter, WorkedExampleByteForByte) {
  Circuit c(CreateComponent);
  Component* mcu = c.Place(Item(14));
  Component* led = c.Place(Item(7));
  mcu->x = 200, mcu->y = 80;
  led->x = 420, led->y = 100;
  // Connect returns the index of the new wire, which is how the bends are attached to it on the
  // next line.
  int w = c.Connect({mcu, 14}, {led, 0});
  c.SetWireBends(static_cast<size_t>(w), {{380, 150}});
  // SRCT and DSTT are positions in the COMP list, here 0 for the MCU and 1 for the LED, and SRCI
  // and DSTI are pins, here 14 and 0. TYPE means the kind of component inside COMP but the line
  // style inside CONN. The LED also needs MODEL, because its TYPE is shared by several LEDs.
  const std::string expected = Crlf({
      R"(<?xml version="1.0" encoding="iso-8859-1"?>)",
      "<OVELSIMU>",
      "  <COMP>",
      "    <record>",
      R"(      <CtrlNode TYPE="6">)",
      "        <POSX>200</POSX>",
      "        <POSY>80</POSY>",
      "      </CtrlNode>",
      "    </record>",
      "    <record>",
      R"(      <CtrlNode TYPE="3">)",
      "        <POSX>420</POSX>",
      "        <POSY>100</POSY>",
      "        <MODEL>1</MODEL>",
      "      </CtrlNode>",
      "    </record>",
      "  </COMP>",
      "  <CONN>",
      "    <record>",
      R"(      <CtrlNode TYPE="1">)",
      "        <SRCT>0</SRCT>",
      "        <SRCI>14</SRCI>",
      "        <DSTT>1</DSTT>",
      "        <DSTI>0</DSTI>",
      "        <POINT>",
      "          <record>",
      "            <CtrlNode>",
      "              <POSX>380</POSX>",
      "              <POSY>150</POSY>",
      "            </CtrlNode>",
      "          </record>",
      "        </POINT>",
      "      </CtrlNode>",
      "    </record>",
      "  </CONN>",
      "</OVELSIMU>",
  });
  EXPECT_EQ(WriteProjectXml(c), expected);
}

TEST(ProjectWriter, EmptyCanvasIsFiveLines) {
  Circuit c(CreateComponent);
  // An empty list is written as one self-closed element, and the reader must take that form back.
  EXPECT_EQ(WriteProjectXml(c), Crlf({R"(<?xml version="1.0" encoding="iso-8859-1"?>)",
                                      "<OVELSIMU>", "  <COMP/>", "  <CONN/>", "</OVELSIMU>"}));
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(WriteProjectXml(c), "empty.dps", p, e));
  EXPECT_EQ(p.circuit->size(), 0u);
}

TEST(ProjectWriter, CurvedWireHasNoTypeAndUnattachedWiresAreLeftOut) {
  Circuit c(CreateComponent);
  Component* a = c.Place(Item(27));
  Component* b = c.Place(Item(28));
  c.Connect({a, 1}, {b, 0});
  c.SetWireStyle(0, LineStyle::Curved);
  // This second wire has a source but no destination. It stays in the circuit, yet a record for it
  // would have no component index to name.
  c.AddWire({{a, 0}, {}, LineStyle::Straight, {}});
  const std::string text = WriteProjectXml(c);
  // The search text runs across the line break so that it can only match a wire record: a CtrlNode
  // without attributes followed directly by its SRCT.
  EXPECT_NE(text.find("      <CtrlNode>\r\n        <SRCT>0</SRCT>"), std::string::npos);
  EXPECT_NE(text.find("<POINT/>"), std::string::npos);
  EXPECT_EQ(text.find("<DSTT>-1"), std::string::npos);

  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(text, "x", p, e));
  // Two wires went in and one comes back, the connected one.
  ASSERT_EQ(p.circuit->wires().size(), 1u);
  EXPECT_EQ(p.circuit->wires()[0].style, LineStyle::Straight);  // curved reads back straight
}

TEST(ProjectReader, RoundTripOfEveryItemIsByteIdentical) {
  Circuit c(CreateComponent);
  int i = 0;
  for (const PaletteItem& item : Palette()) {
    Component* comp = c.Place(item);
    comp->x = 10 * i;
    // Negative coordinates make sure that a minus sign is written and read as well.
    comp->y = -3 * i;
    ++i;
  }
  // Pairs are (0, 1), (3, 4), (6, 7) and so on, each joined from the first pin of one component to
  // the last pin of the next. The test on k + 1 keeps the second of a pair inside the list.
  for (size_t k = 0; k + 1 < c.size(); k += 3) {
    int w = c.Connect({&c.at(k), 0}, {&c.at(k + 1), c.at(k + 1).pinCount() - 1});
    // For k = 0, 3, 6, 9 the remainders by 4 are 0, 3, 2, 1, which give the style values 0, 0, 3,
    // 2. A curved wire could not pass this test, as it is written without TYPE and reads back
    // straight.
    c.SetWireStyle(static_cast<size_t>(w), static_cast<LineStyle>(k % 4 == 1   ? 2
                                                                  : k % 4 == 2 ? 3
                                                                               : 0));
    std::vector<Point> bends;
    for (int b = 0; b < static_cast<int>(k % 3); ++b) bends.push_back({b, -b});
    c.SetWireBends(static_cast<size_t>(w), std::move(bends));
  }
  const std::string first = WriteProjectXml(c);
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(first, "all.dps", p, e)) << e.message;
  EXPECT_EQ(p.circuit->size(), Palette().size());
  // Comparing the two texts covers everything the writer puts out, for every palette item, without
  // a field-by-field check.
  EXPECT_EQ(WriteProjectXml(*p.circuit, p.prolog), first);
  // S2 comes back normally closed, as the palette makes it.
  auto* s2 = dynamic_cast<TSimuAnNiuSwitch*>(p.circuit->slot(PaletteByItem(5)->slot));
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(s2->port(0).level, 0);
}

TEST(ProjectReader, PrologIsKeptAndWrittenBack) {
  const std::string text =
      Crlf({R"(<?xml version="1.0" encoding="UTF-8"?>)", "<!-- made by hand -->", "<OVELSIMU>",
            "  <COMP/>", "  <CONN/>", "</OVELSIMU>"});
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(text, "x", p, e));
  // Without the second argument the writer would start with its default iso-8859-1 declaration and
  // the comment would be lost.
  EXPECT_EQ(WriteProjectXml(*p.circuit, p.prolog), text);
}

struct ReaderCase {
  const char* name;
  const char* comp;  // inside <COMP>
  const char* conn;  // inside <CONN>
  size_t components;
  size_t wires;
  // The x of component 0. It is -1 when POSX is absent or is not a whole number, as in "1x".
  int firstX;
};

TEST(ProjectReader, RecordRules) {
  // Records are recognised by their place in the lists, not by element names, so the cases freely
  // use r, a, c and any. In the unresolved case DSTT is 9 with only one component present; the
  // wire still counts in wires() after reading.
  const ReaderCase cases[] = {
      {"record elements named any", R"(<record><any TYPE="6"><POSX>7</POSX></any></record>)", "", 1,
       0, 7},
      {"bad POSX reads -1", R"(<r><a TYPE="7"><POSX>1x</POSX></a></r>)", "", 1, 0, -1},
      {"duplicate slot: both created",
       R"(<r><a TYPE="7"/></r><r><a TYPE="7"><POSX>5</POSX></a></r>)", "", 2, 0, -1},
      {"wire with an unresolved end kept", R"(<r><a TYPE="7"/></r>)",
       R"(<r><c TYPE="2"><SRCT>0</SRCT><SRCI>0</SRCI><DSTT>9</DSTT><DSTI>0</DSTI></c></r>)", 1, 1,
       -1},
      {"wire without POINT", R"(<r><a TYPE="7"/></r><r><a TYPE="8"/></r>)",
       R"(<r><c><SRCT>0</SRCT><SRCI>0</SRCI><DSTT>1</DSTT><DSTI>0</DSTI></c></r>)", 2, 1, -1},
  };
  for (const ReaderCase& c : cases) {
    const std::string text =
        std::string("<OVELSIMU><COMP>") + c.comp + "</COMP><CONN>" + c.conn + "</CONN></OVELSIMU>";
    LoadedProject p;
    ProjectError e;
    ASSERT_TRUE(ParseProject(text, "x", p, e)) << c.name << ": " << e.message;
    EXPECT_EQ(p.circuit->size(), c.components) << c.name;
    EXPECT_EQ(p.circuit->wires().size(), c.wires) << c.name;
    if (c.components) {
      EXPECT_EQ(p.circuit->at(0).x, c.firstX) << c.name;
    }
  }
}

// The fixture of a file from a newer version: MCU, a kind this version does not know,
// LED0, LED1, and a wire to record 2 (LED0). Leaving record 1 out would move the wire
// onto LED1, and a save would write that; the file is refused instead, naming the record
// and its line, and nothing is built.
TEST(ProjectReader, ARecordThatCannotBeMadeRefusesTheFile) {
  const auto file = [](const char* second) {
    return Crlf({"<OVELSIMU>", "  <COMP>", R"(    <record><CtrlNode TYPE="6"/></record>)", second,
                 R"(    <record><CtrlNode TYPE="3"><MODEL>1</MODEL></CtrlNode></record>)",
                 R"(    <record><CtrlNode TYPE="3"><MODEL>2</MODEL></CtrlNode></record>)",
                 "  </COMP>", "  <CONN>",
                 "    <record><CtrlNode><SRCT>0</SRCT><SRCI>14</SRCI><DSTT>2</DSTT><DSTI>0</DSTI>"
                 "</CtrlNode></record>",
                 "  </CONN>", "</OVELSIMU>"});
  };
  struct Case {
    const char* record;
    const char* says;
  };
  // One case for each way a record can fail to give a component: an unknown TYPE, no TYPE, a
  // missing MODEL, a MODEL that matches nothing, and a record with no element in it.
  const Case cases[] = {
      {R"(    <record><CtrlNode TYPE="99"><POSX>1</POSX></CtrlNode></record>)", "TYPE=\"99\""},
      {R"(    <record><CtrlNode><POSX>1</POSX></CtrlNode></record>)", "no kind"},
      {R"(    <record><CtrlNode TYPE="3"/></record>)", "no MODEL"},
      {R"(    <record><x TYPE="3"><MODEL>4</MODEL></x></record>)", "MODEL \"4\""},
      {"    <record/>", "no record element"},
  };
  for (const Case& c : cases) {
    LoadedProject p;
    ProjectError e;
    EXPECT_FALSE(ParseProject(file(c.record), "new.dps", p, e)) << c.record;
    // Lines are counted from 1 and records from 0, so the second record is number 1.
    EXPECT_NE(e.message.find("new.dps: line 4: component record 1"), std::string::npos)
        << e.message;
    EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
    EXPECT_EQ(p.circuit, nullptr);
  }
  // The same file with a kind this version knows reads, and the wire ends at LED0.
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(file(R"(    <record><CtrlNode TYPE="7"/></record>)"), "x", p, e));
  // Record 1 is now filled, so DSTT 2 counts to the third component as the file meant it.
  EXPECT_EQ(p.circuit->wires()[0].dst.comp, &p.circuit->at(2));
}

// Whatever of a file the circuit cannot hold as written is named, with its line.
TEST(ProjectReader, WhatIsNotUsedIsNoted) {
  const std::string text = Crlf({
      "<OVELSIMU><COMP>",
      R"(<r><a TYPE="6"><POSX>1.5</POSX><POSY>2</POSY></a></r>)",
      R"(<r><a TYPE="7" COLOR="red"><POSX>3</POSX><SIZE>2</SIZE></a><b/></r>)",
      "</COMP><CONN>",
      R"(<r><c TYPE="9"><SRCT>0</SRCT><SRCI>99</SRCI><DSTT>1</DSTT><DSTI>0</DSTI>)",
      "<POINT><r><p><POSX>x</POSX><POSY>4</POSY></p></r></POINT></c></r>",
      "</CONN><WIRES/></OVELSIMU>",
  });
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(text, "n.dps", p, e)) << e.message;
  // The order counts as well as the wording. For record 1 the stray sibling comes first, then the
  // attribute, the unread child and last the missing POSY. The wire's destination, record 1 pin 0,
  // does resolve, so only the source end is noted.
  const std::vector<std::string> expected = {
      R"(n.dps: line 2: component record 0: POSX "1.5" is not a whole number; placed at -1)",
      "n.dps: line 3: component record 1: the element <b> after it is not read",
      "n.dps: line 3: component record 1: the attribute COLOR is not read",
      "n.dps: line 3: component record 1: the element <SIZE> is not read",
      "n.dps: line 3: component record 1 has no POSY; placed at -1",
      R"(n.dps: line 5: wire record 0 has the line style TYPE="9", drawn straight)",
      R"(n.dps: line 5: wire record 0: its source end (SRCT "0", SRCI "99") is no pin of the )"
      "circuit; the wire is left out when saving",
      R"(n.dps: line 6: wire record 0, bend point 0: POSX "x" is not a whole number; placed at -1)",
      "n.dps: line 7: the root element: the element <WIRES> is not read",
  };
  EXPECT_EQ(p.notes, expected);
  // A file as the writer makes it has nothing to say.
  LoadedProject again;
  // Saving has turned the unreadable positions into plain -1 values and left out the wire with the
  // unresolved end, so nothing remains to be noted.
  ASSERT_TRUE(ParseProject(WriteProjectXml(*p.circuit, p.prolog), "n.dps", again, e));
  EXPECT_TRUE(again.notes.empty());
}

// Every file the reader accepts is written into one it accepts again, with the same
// circuit; the corpora and the examples are the cases (the fuzzer checks the same).
TEST(ProjectReader, APrologThatOnlyParsedWithTheRootIsReplaced) {
  const std::string text =
      R"(<?xml g=""/><?l ?>?><OVELSIMU><COMP><r><a TYPE="6"><POSX>1</POSX><POSY>2</POSY></a></r>)"
      "</COMP></OVELSIMU>";
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(text, "p.dps", p, e)) << e.message;
  const std::string written = WriteProjectXml(*p.circuit, p.prolog);
  LoadedProject again;
  ASSERT_TRUE(ParseProject(written, "p.dps", again, e)) << e.message;
  EXPECT_EQ(again.circuit->size(), 1u);
  // The component record has a known TYPE and both positions, so the single note can only be about
  // the prolog.
  ASSERT_EQ(p.notes.size(), 1u);
  EXPECT_NE(p.notes[0].find("cannot be written back"), std::string::npos);
}

TEST(ProjectReader, MissingListsReadAsEmpty) {
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject("<OVELSIMU/>", "x", p, e));
  // A root without COMP and CONN still yields a circuit, an empty one, and not a null pointer.
  EXPECT_EQ(p.circuit->size(), 0u);
}

TEST(ProjectReader, BrokenFilesNameTheFileAndTheReason) {
  LoadedProject p;
  ProjectError e;
  EXPECT_FALSE(ParseProject("<OVELSIMU>\r\n  <COMP>\r\n</OVELSIMU>", "broken.dps", p, e));
  EXPECT_NE(e.message.find("broken.dps"), std::string::npos);
  EXPECT_NE(e.message.find("line 3"), std::string::npos);
  // An empty text has no root element and is refused, unlike the bare root in the test above.
  EXPECT_FALSE(ParseProject("", "empty.dps", p, e));
  EXPECT_FALSE(ReadProjectFile("/nonexistent/dir/x.dps", p, e));
  EXPECT_NE(e.message.find("x.dps"), std::string::npos);
  // The same p went through all three failed calls, so none of them may have set a circuit.
  EXPECT_EQ(p.circuit, nullptr);  // nothing was built
}

TEST(ProjectReader, TruncatedFilesSayTheyEndTooEarly) {
  Circuit c(CreateComponent);
  c.Place(Item(14))->x = 5;
  c.Place(Item(7));
  c.Connect({c.mcu(), 14}, {&c.at(1), 0});
  const std::string whole = WriteProjectXml(c);
  const size_t rootEnd = whole.rfind("</OVELSIMU>");
  // The cuts fall at different depths of the syntax: 60 bytes end just after the "<" of COMP, 100
  // bytes end inside the attribute name TYPE of the first component, and the last cut leaves "</O"
  // of the root's end tag. The size_t casts give the list a single element type.
  for (size_t cut : {size_t(60), size_t(100), whole.size() / 2, rootEnd + 3}) {
    LoadedProject p;
    ProjectError e;
    ASSERT_FALSE(ParseProject(std::string_view(whole).substr(0, cut), "cut.dps", p, e)) << cut;
    EXPECT_NE(e.message.find("cut.dps: the file ends too early"), std::string::npos) << e.message;
    EXPECT_NE(e.message.find("offset"), std::string::npos) << e.message;
  }
}

// A file read, written, read and written again: the second text equals the first and
// both circuits write alike.
std::string WrittenTwice(const std::string& file) {
  // The checks here are EXPECT and not ASSERT, because a fatal assertion can only be used in a
  // function returning void. The early returns take over that role, so a failed parse does not
  // lead to dereferencing a null circuit.
  LoadedProject p;
  ProjectError e;
  EXPECT_TRUE(ParseProject(file, "p.dps", p, e)) << e.message;
  if (!p.circuit) return {};
  const std::string first = WriteProjectXml(*p.circuit, p.prolog);
  LoadedProject again;
  EXPECT_TRUE(ParseProject(first, "p.dps", again, e)) << e.message;
  if (!again.circuit) return {};
  EXPECT_EQ(WriteProjectXml(*again.circuit, again.prolog), first);
  EXPECT_EQ(again.circuit->size(), p.circuit->size());
  return first;
}

// Widens ASCII by pairing every character with a zero byte: "<" becomes 3C 00 in little-endian and
// 00 3C in big-endian order. Other characters would come out wrong, so the test with Chinese text
// lets the writer make the UTF-16.
std::string Utf16(std::string_view ascii, bool bigEndian, bool bom) {
  std::string out = bom ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (char ch : ascii) {
    out += bigEndian ? '\0' : ch;
    out += bigEndian ? ch : '\0';
  }
  return out;
}

TEST(ProjectReader, PrologComesBackByteForByte) {
  // The body is exactly what the writer makes of this circuit, so a difference in the result can
  // only come from the prolog in front of it.
  const std::string body =
      Crlf({"<OVELSIMU>", "  <COMP>", "    <record>", R"(      <CtrlNode TYPE="6">)",
            "        <POSX>3</POSX>", "        <POSY>4</POSY>", "      </CtrlNode>",
            "    </record>", "  </COMP>", "  <CONN/>", "</OVELSIMU>"});
  const std::string latin1 = R"(<?xml version="1.0" encoding="iso-8859-1"?>)";
  struct Case {
    const char* name;
    std::string prolog;    // in front of the body, as the file has it
    std::string expected;  // in front of the body after saving
  };
  // Together the cases fix the rules for a prolog: its bytes stay in the encoding the file used,
  // quotes and byte order mark stay as they were, every LF, CR or CR LF becomes CR LF, and the
  // default declaration is added only where the file has none.
  const Case cases[] = {
      {"Latin-1 bytes in a comment", latin1 + "\r\n<!-- caf\xE9 -->\r\n",
       latin1 + "\r\n<!-- caf\xE9 -->\r\n"},
      {"UTF-8 in a comment", "<?xml version='1.0' encoding='UTF-8'?>\r\n<!-- 单片机 -->\r\n",
       "<?xml version='1.0' encoding='UTF-8'?>\r\n<!-- 单片机 -->\r\n"},
      {"GB18030 bytes under their own name",
       "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<!-- \xB5\xA5\xC6\xAC -->\n",
       "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<!-- \xB5\xA5\xC6\xAC -->\r\n"},
      {"multi-line comment with LF, CR and CR LF", latin1 + "\n<!-- a\nb\rc\r\nd -->\n",
       latin1 + "\r\n<!-- a\r\nb\r\nc\r\nd -->\r\n"},
      {"no declaration: the default one is added", "<!-- hand made -->\r\n",
       latin1 + "\r\n<!-- hand made -->\r\n"},
      {"nothing before the root", "", latin1 + "\r\n"},
      {"declaration on the root's line", latin1, latin1 + "\r\n"},
      {"byte order mark, type declaration and instruction",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?style x?>\r\n"
       "<!DOCTYPE OVELSIMU [<!ELEMENT OVELSIMU ANY>]>\r\n",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?style x?>\r\n"
       "<!DOCTYPE OVELSIMU [<!ELEMENT OVELSIMU ANY>]>\r\n"},
  };
  for (const Case& c : cases) {
    const std::string written = WrittenTwice(c.prolog + body);
    EXPECT_EQ(written, c.expected + body) << c.name;
  }

  // Files in UTF-16 (either byte order, with or without a byte order mark) are written in
  // UTF-16 again; an 8-bit file that declares UTF-16 is written as the declaration says.
  const std::string utf16Decl = R"(<?xml version="1.0" encoding="UTF-16"?>)"
                                "\r\n";
  for (bool be : {false, true}) {
    for (bool bom : {true, false}) {
      const std::string file = Utf16(utf16Decl + body, be, bom);
      // The byte order follows the input, but the mark is expected in the output even when the
      // input had none.
      EXPECT_EQ(WrittenTwice(file), Utf16(utf16Decl + body, be, true)) << be << bom;
    }
  }
  // Eight-bit input has no byte order to keep; the result is little-endian with a mark.
  EXPECT_EQ(WrittenTwice(utf16Decl + body), Utf16(utf16Decl + body, false, true));
  // Characters outside ASCII survive the round through UTF-16.
  const std::string chinese = utf16Decl + "<!-- 单片机 -->\r\n";
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(chinese + body, "p.dps", p, e));
  const std::string wide = WriteProjectXml(*p.circuit, p.prolog);
  EXPECT_EQ(wide.substr(0, 2), "\xFF\xFE");
  ASSERT_TRUE(ParseProject(wide, "p.dps", p, e)) << e.message;
  // The prolog is held as the eight-bit text, without the byte order mark and not as UTF-16 bytes,
  // so it equals the string the first file was built from.
  EXPECT_EQ(p.prolog.text, chinese);
}

TEST(ProjectReader, ADuplicateSlotSurvivesSaving) {
  // Two records for LED0: both are made, the later takes the slot; saving must keep the
  // earlier one too, or every wire to a later component would shift onto another.
  const std::string text =
      "<OVELSIMU><COMP>"
      R"(<r><a TYPE="3"><POSX>1</POSX><MODEL>1</MODEL></a></r>)"
      R"(<r><a TYPE="3"><POSX>2</POSX><MODEL>1</MODEL></a></r>)"
      R"(<r><a TYPE="6"><POSX>3</POSX></a></r>)"
      "</COMP><CONN>"
      R"(<r><c><SRCT>2</SRCT><SRCI>14</SRCI><DSTT>1</DSTT><DSTI>0</DSTI></c></r>)"
      "</CONN></OVELSIMU>";
  const std::string written = WrittenTwice(text);
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(written, "p.dps", p, e));
  ASSERT_EQ(p.circuit->size(), 3u);
  EXPECT_EQ(p.circuit->at(0).x, 1);
  ASSERT_EQ(p.circuit->wires().size(), 1u);
  // If saving dropped the first LED0, index 1 would name the MCU and index 2 nothing. With all
  // three records kept, the wire still runs from the MCU to the second LED0.
  EXPECT_EQ(p.circuit->wires()[0].src.comp, &p.circuit->at(2));
  EXPECT_EQ(p.circuit->wires()[0].dst.comp, &p.circuit->at(1));
}

TEST(AtomicWrite, ReplacesTheFileAndKeepsItWhenTheWriteFails) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "ovel_atomic_test";
  // The directory name is fixed, so files left by a run that was broken off are removed first;
  // they would upset the counts below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string target = (dir / "p.dps").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, "old", error)) << error;
  // The second write meets an existing file, which is the replacing case; the first one created
  // it.
  ASSERT_TRUE(WriteFileAtomically(target, "new", error)) << error;
  std::string text;
  ASSERT_TRUE(ReadWholeFile(target, text, error));
  EXPECT_EQ(text, "new");
  // A target that is a directory cannot be replaced: the write fails and leaves no temp file.
  fs::create_directories(dir / "sub.dps");
  EXPECT_FALSE(WriteFileAtomically((dir / "sub.dps").string(), "x", error));
  EXPECT_FALSE(error.empty());
  // The two entries are p.dps and the directory sub.dps. A temporary file left behind would make
  // three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  // A missing parent folder makes the write fail and is not created, so the count stays at two.
  EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "p.dps").string(), "x", error));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);

  // Permission bits of a replaced file stay; a link is saved through and stays a link.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomically(target, "again", error)) << error;
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = dir / "link.dps";
  fs::create_symlink(target, link);
  ASSERT_TRUE(WriteFileAtomically(link.string(), "through", error)) << error;
  // symlink_status looks at the link itself, where status would follow it and report the regular
  // file behind it.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  // Reading by the target's own name shows that the text went into the file the link points to.
  ASSERT_TRUE(ReadWholeFile(target, text, error));
  EXPECT_EQ(text, "through");
  fs::remove_all(dir);
}

#ifndef _WIN32
// A file that never ends or never opens is refused at once, with a reason: a FIFO (which
// would block the opening for ever), a device, a folder, a file larger than the limit.
TEST(ReadWholeFile, OnlyARegularFileWithinTheLimitIsRead) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "ovel_read_limits_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string fifo = (dir / "fifo.dps").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (dir / "huge.dps").string();
  // The stream is a temporary, closed at the end of this statement, before the file is resized by
  // name.
  std::ofstream(huge).put('<');
  fs::resize_file(huge, kMaxProjectBytes + 1);  // sparse: costs no disk
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir.string(), "is a directory"},
      {huge, "is larger than 4096 KiB, too large for a project"},
  };
  for (const Case& c : cases) {
    LoadedProject p;
    ProjectError e;
    EXPECT_FALSE(ReadProjectFile(c.path, p, e)) << c.path;
    // Every refusal starts with the path, so the user can tell which file is meant.
    EXPECT_NE(e.message.find(c.path + ": "), std::string::npos) << e.message;
    EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
  }
  std::string text, error;
  // The same file is shrunk to one byte over the smaller program limit. The limit and the words "a
  // program" are passed in by the caller, and both show up in the message.
  fs::resize_file(huge, kMaxProgramBytes + 1);
  EXPECT_FALSE(ReadWholeFile(huge, text, error, kMaxProgramBytes, "a program"));
  EXPECT_NE(error.find("is larger than 1024 KiB, too large for a program"), std::string::npos)
      << error;
  // A file of exactly the limit is still accepted; only one byte more is too large.
  fs::resize_file(huge, kMaxProgramBytes);
  EXPECT_TRUE(ReadWholeFile(huge, text, error, kMaxProgramBytes, "a program")) << error;
  // Resizing filled the file with zero bytes after the "<", and they must all arrive: a zero byte
  // does not end the text.
  EXPECT_EQ(text.size(), kMaxProgramBytes);
  // Text handed over without a file (the page) has the same limit.
  LoadedProject p;
  ProjectError e;
  // The message must be about the size and not about the missing root element, so the length has
  // to be checked ahead of the content.
  EXPECT_FALSE(ParseProject(std::string(kMaxProjectBytes + 1, ' '), "big.dps", p, e));
  EXPECT_NE(e.message.find("big.dps: is larger than 4096 KiB"), std::string::npos);
  fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace ovel
