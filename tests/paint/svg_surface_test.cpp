// The SVG surface writes well-formed documents whatever the painters do: every kind drawn
// on it parses, saved states close what they opened, transforms compose as on a QPainter,
// text is escaped and names its stand-in families, part pictures are nested whole.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "circuit/catalogue.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "render/paint_component.h"
#include "render/surface/svg_surface.h"

namespace ovel::render {
namespace {

// A malformed document fails the calling test with the parser's message, the offset and the first
// 2000 characters, but does not stop it. The document is returned either way, so callers assert
// the nodes they need before reading them.
pugi::xml_document Parse(const std::string& svg) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_string(svg.c_str());
  EXPECT_TRUE(r) << r.description() << " at " << r.offset << "\n" << svg.substr(0, 2000);
  return doc;
}

// Counts the elements below the node at every depth, leaving out the node itself and any text or
// comment nodes. An svg holding a g that holds one rect gives 2.
int CountElements(const pugi::xml_node& node) {
  int n = 0;
  for (const pugi::xml_node& child : node.children())
    if (child.type() == pugi::node_element) n += 1 + CountElements(child);
  return n;
}

TEST(SvgSurface, EveryKindDrawsAWellFormedPicture) {
  for (const KindInfo* kind : Kinds()) {
    const KindSpec& k = kind->row;
    std::unique_ptr<Component> c = CreateComponent(k.ownerType);
    // These characters are markup in XML, so a painter's label written out raw would make Parse
    // fail.
    c->label = "L<&>";
    // The page is 16 units larger than the body each way, and the shift by 8 below leaves an equal
    // margin on all four sides.
    SvgSurface s(c->bodyWidth + 16, c->bodyHeight + 16);
    s.Translate(8, 8);
    PaintComponent(s, *c);
    const pugi::xml_document doc = Parse(s.Finish());
    const pugi::xml_node root = doc.child("svg");
    ASSERT_TRUE(root) << k.className;
    EXPECT_GT(CountElements(root), 3) << k.className;
  }
}

TEST(SvgSurface, StatesTransformsAndClipsNest) {
  SvgSurface s(100, 50);
  s.Save();
  s.Translate(10, 20);
  s.Rotate(90);
  s.ClipRect({0, 0, 5, 5});
  // The colour is alpha first: 0x80 is 128 of 255, expected below as the opacity 0.502, and the
  // remaining FF0000 becomes the stroke colour.
  s.SetPen(Pen{0x80FF0000, 2, PenStyle::Solid, LineCap::Flat, LineJoin::Miter});
  // The translation and rotation take (x, y) to (10 - y, 20 + x), so this line runs from (10, 21)
  // to (10, 22) on the page.
  s.DrawLine({1, 0}, {2, 0});
  s.Restore();
  s.SetBrush(Brush::Solid(0xFF00FF00));
  s.DrawRect({1, 2, 3, 4});
  s.Save();
  s.ClipRect({0, 0, 1, 1});  // left open: Finish closes it
  const pugi::xml_document doc = Parse(s.Finish());
  const pugi::xml_node root = doc.child("svg");
  EXPECT_STREQ(root.attribute("viewBox").value(), "0 0 100 50");
  // The search goes through the whole tree, so it finds the line however deeply the clip has
  // nested it.
  const pugi::xml_node line =
      root.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "line"; });
  ASSERT_TRUE(line);
  // Translate, then a quarter turn clockwise: x runs down, y runs left.
  EXPECT_STREQ(line.attribute("transform").value(), "matrix(0 1 -1 0 10 20)");
  EXPECT_STREQ(line.attribute("stroke").value(), "#ff0000");
  EXPECT_STREQ(line.attribute("stroke-opacity").value(), "0.502");
  EXPECT_STREQ(line.attribute("stroke-linecap").value(), "butt");
  // The clip belongs to the enclosing element, while the line carries its own transform.
  EXPECT_TRUE(line.parent().attribute("clip-path"));
  // After the restore: no transform, no clip, the brush fills.
  const pugi::xml_node rect = root.find_node([](const pugi::xml_node& n) {
    // Requiring svg as the parent passes over rects inside other elements, so a match also shows
    // that Restore closed the clip's group.
    return std::string(n.name()) == "rect" && std::string(n.parent().name()) == "svg";
  });
  ASSERT_TRUE(rect);
  EXPECT_FALSE(rect.attribute("transform"));
  EXPECT_STREQ(rect.attribute("fill").value(), "#00ff00");
}

TEST(SvgSurface, TextIsEscapedAndNamesItsStandIns) {
  SvgSurface s(100, 50, {{"宋体", "'AR PL UMing CN'"}});
  // The box has no size because top-left alignment needs only its corner.
  s.DrawText({10, 10, 0, 0}, kAlignTopLeft, "a<b & \"c\"", Font{"宋体", 9, kBoldWeight},
             0xFF0000FF);
  s.DrawText({0, 0, 100, 50}, kAlignCenter, "mid", Font{"Sans", 12}, 0xFF000000);
  const pugi::xml_document doc = Parse(s.Finish());
  const pugi::xml_node first = doc.child("svg").child("text");
  // The parser decodes entities, so getting the original string back shows that it was escaped
  // exactly once.
  EXPECT_STREQ(first.child_value(), "a<b & \"c\"");
  EXPECT_STREQ(first.attribute("font-family").value(), "'宋体', 'AR PL UMing CN', serif");
  EXPECT_STREQ(first.attribute("font-size").value(), "12");  // 9 points at 96 dots per inch
  EXPECT_STREQ(first.attribute("font-weight").value(), "700");
  EXPECT_GT(first.attribute("y").as_double(), 10.0);  // the baseline, below the box's top
  const pugi::xml_node second = first.next_sibling("text");
  EXPECT_STREQ(second.attribute("text-anchor").value(), "middle");
  // The anchor point is the middle of the 100-unit box, and the viewer centres the text on it.
  EXPECT_DOUBLE_EQ(second.attribute("x").as_double(), 50.0);
}

TEST(SvgSurface, PicturesAreNestedWithTheirViewBoxStretched) {
  for (int i = 0; i < kPictureCount; ++i)
    EXPECT_FALSE(PictureSvg(static_cast<Picture>(i)).empty()) << i;
  // One past the last picture must give an empty string.
  EXPECT_TRUE(PictureSvg(static_cast<Picture>(kPictureCount)).empty());
  SvgSurface s(100, 100);
  s.DrawPicture(Picture::Fan, {10, 5, 50, 50});
  const pugi::xml_document doc = Parse(s.Finish());
  const pugi::xml_node nested = doc.child("svg").child("g").child("svg");
  ASSERT_TRUE(nested);
  // With "none" the picture fills the 50 x 50 box even if its own proportions differ; the viewBox
  // supplies the coordinates to be stretched.
  EXPECT_STREQ(nested.attribute("preserveAspectRatio").value(), "none");
  EXPECT_STREQ(nested.attribute("width").value(), "50");
  EXPECT_TRUE(nested.attribute("viewBox"));
  EXPECT_GT(CountElements(nested), 0);
}

}  // namespace
}  // namespace ovel::render
