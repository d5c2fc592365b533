#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "circuit/input_devices.h"
#include "kinds/factory.h"
#include "project/project_file.h"

namespace ovel {
namespace {

// Lines joined with CR LF, as every written file has them.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

const PaletteItem& Item(int number) {
  return *PaletteByItem(number);
}

TEST(ProjectWriter, WorkedExampleByteForByte) {
  Circuit c(CreateComponent);
  Component* mcu = c.Place(Item(14));
  Component* led = c.Place(Item(7));
  mcu->x = 200, mcu->y = 80;
  led->x = 420, led->y = 100;
  int w = c.Connect({mcu, 14}, {led, 0});
  c.wireBends(static_cast<size_t>(w)).push_back({380, 150});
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
  c.AddWire({{a, 0}, {}, LineStyle::Straight, {}});
  const std::string text = WriteProjectXml(c);
  EXPECT_NE(text.find("      <CtrlNode>\r\n        <SRCT>0</SRCT>"), std::string::npos);
  EXPECT_NE(text.find("<POINT/>"), std::string::npos);
  EXPECT_EQ(text.find("<DSTT>-1"), std::string::npos);

  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(text, "x", p, e));
  ASSERT_EQ(p.circuit->wires().size(), 1u);
  EXPECT_EQ(p.circuit->wires()[0].style, LineStyle::Straight);  // curved reads back straight
}

TEST(ProjectReader, RoundTripOfEveryItemIsByteIdentical) {
  Circuit c(CreateComponent);
  int i = 0;
  for (const PaletteItem& item : kPalette) {
    Component* comp = c.Place(item);
    comp->x = 10 * i;
    comp->y = -3 * i;
    ++i;
  }
  for (size_t k = 0; k + 1 < c.size(); k += 3) {
    int w = c.Connect({&c.at(k), 0}, {&c.at(k + 1), c.at(k + 1).pinCount() - 1});
    c.SetWireStyle(static_cast<size_t>(w), static_cast<LineStyle>(k % 4 == 1   ? 2
                                                                  : k % 4 == 2 ? 3
                                                                               : 0));
    for (int b = 0; b < static_cast<int>(k % 3); ++b)
      c.wireBends(static_cast<size_t>(w)).push_back({b, -b});
  }
  const std::string first = WriteProjectXml(c);
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject(first, "all.dps", p, e)) << e.message;
  EXPECT_EQ(p.circuit->size(), 46u);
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
  EXPECT_EQ(WriteProjectXml(*p.circuit, p.prolog), text);
}

struct ReaderCase {
  const char* name;
  const char* comp;  // inside <COMP>
  const char* conn;  // inside <CONN>
  size_t components;
  size_t wires;
  int firstX;
};

TEST(ProjectReader, RecordRules) {
  const ReaderCase cases[] = {
      {"unknown TYPE skipped", R"(<r><CtrlNode TYPE="32"><POSX>1</POSX></CtrlNode></r>)", "", 0, 0,
       0},
      {"numbered kind without MODEL skipped", R"(<r><CtrlNode TYPE="3"/></r>)", "", 0, 0, 0},
      {"MODEL out of range skipped", R"(<r><x TYPE="3"><MODEL>4</MODEL></x></r>)", "", 0, 0, 0},
      {"record elements named any", R"(<record><any TYPE="6"><POSX>7</POSX></any></record>)", "", 1,
       0, 7},
      {"bad POSX reads -1", R"(<r><a TYPE="7"><POSX>1x</POSX></a></r>)", "", 1, 0, -1},
      {"empty wrapper skipped", "<record/>", "", 0, 0, 0},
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

TEST(ProjectReader, MissingListsReadAsEmpty) {
  LoadedProject p;
  ProjectError e;
  ASSERT_TRUE(ParseProject("<OVELSIMU/>", "x", p, e));
  EXPECT_EQ(p.circuit->size(), 0u);
}

TEST(ProjectReader, BrokenFilesNameTheFileAndTheReason) {
  LoadedProject p;
  ProjectError e;
  EXPECT_FALSE(ParseProject("<OVELSIMU>\r\n  <COMP>\r\n</OVELSIMU>", "broken.dps", p, e));
  EXPECT_NE(e.message.find("broken.dps"), std::string::npos);
  EXPECT_NE(e.message.find("line 3"), std::string::npos);
  EXPECT_FALSE(ParseProject("", "empty.dps", p, e));
  EXPECT_FALSE(ReadProjectFile("/nonexistent/dir/x.dps", p, e));
  EXPECT_NE(e.message.find("x.dps"), std::string::npos);
  EXPECT_EQ(p.circuit, nullptr);  // nothing was built
}

TEST(AtomicWrite, ReplacesTheFileAndKeepsItWhenTheWriteFails) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "ovel_atomic_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string target = (dir / "p.dps").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, "old", error)) << error;
  ASSERT_TRUE(WriteFileAtomically(target, "new", error)) << error;
  std::string text;
  ASSERT_TRUE(ReadWholeFile(target, text, error));
  EXPECT_EQ(text, "new");
  // A target that is a directory cannot be replaced: the write fails and leaves no temp file.
  fs::create_directories(dir / "sub.dps");
  EXPECT_FALSE(WriteFileAtomically((dir / "sub.dps").string(), "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "p.dps").string(), "x", error));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ovel
