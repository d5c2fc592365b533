// The QPainter side of the painters: set-up, the body drawing on a QPainter and the text
// conventions for Qt callers.
#include "fonts/song_font.h"
#include "render/pictures.h"
#include "render/render.h"

namespace ovel::render {

void InitRender() {
  static const bool done = [] {
    fonts::InstallSongSubstitutes();
    LoadPictures();
    return true;
  }();
  (void)done;
}

void PaintComponent(QPainter& painter, const Component& component) {
  // The QPainter keeps its own state too (font, render hints), which the surface's
  // save and restore cover.
  QPainterSurface surface(painter);
  PaintComponent(surface, component);
}

QMargins PaintOverhang() {
  return QMargins(kPaintOverhang, kPaintOverhang, kPaintOverhang, kPaintOverhang);
}

QFont SongFont(const QPainter& p, double points, bool bold) {
  return ToQFont(p, render::SongFont(points, bold));
}

void DrawText(QPainter& p, QPointF origin, const QString& text, const TextStyle& style) {
  QPainterSurface surface(p);
  const QByteArray utf8 = text.toUtf8();
  render::DrawText(surface, {origin.x(), origin.y()}, std::string_view(utf8.data(), utf8.size()),
                   style);
}

}  // namespace ovel::render
