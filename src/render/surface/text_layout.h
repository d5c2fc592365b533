// Where a line of text goes in its box, for the backends that place text themselves (SVG,
// the web page's canvas): the metrics a Song/Ming face has, an ascent of about 0.88 of the
// pixel size and one line about the pixel size, so their pictures match the Qt drawing but
// for the fonts themselves.
#pragma once

#include "render/surface/surface.h"

namespace ovel::render {

inline constexpr double kTextAscent = 0.88;
inline constexpr double kTextLineHeight = 1.0;

// The font's size in pixels (points at 96 dots per inch).
inline double PixelSize(const Font& font) {
  return font.points * 96.0 / 72.0;
}

enum class TextAnchor { Start, Middle, End };

// The baseline point of the text and which part of the line sits on it.
struct TextPlace {
  double x = 0.0;
  double y = 0.0;
  TextAnchor anchor = TextAnchor::Start;
};

inline TextPlace PlaceText(const RectD& box, unsigned align, const Font& font) {
  const double px = PixelSize(font);
  TextPlace p{box.x, box.y + kTextAscent * px, TextAnchor::Start};
  if (align & kAlignHCenter) {
    p.x += box.width / 2;
    p.anchor = TextAnchor::Middle;
  } else if (align & kAlignRight) {
    p.x += box.width;
    p.anchor = TextAnchor::End;
  }
  if (align & kAlignVCenter)
    p.y += (box.height - kTextLineHeight * px) / 2;
  else if (align & kAlignBottom)
    p.y += box.height - kTextLineHeight * px;
  return p;
}

}  // namespace ovel::render
