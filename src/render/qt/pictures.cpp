#include "render/pictures.h"

#include "render/surface/svg_surface.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <array>
#include <memory>

// The resource initialiser of a static library is only linked in when something
// calls it, and Q_INIT_RESOURCE must be used outside any namespace.
static void InitRenderResources() {
  Q_INIT_RESOURCE(render);
}

namespace ovel::render {
namespace {

using Renderers = std::array<std::unique_ptr<QSvgRenderer>, kPictureCount>;

Renderers& Loaded() {
  static Renderers renderers = [] {
    RegisterResources();
    Renderers r;
    for (size_t i = 0; i < r.size(); ++i) {
      const std::string_view svg = PictureSvg(static_cast<Picture>(i));
      auto renderer = std::make_unique<QSvgRenderer>(
          QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
      if (renderer->isValid()) r[i] = std::move(renderer);
    }
    return r;
  }();
  return renderers;
}

QSvgRenderer* Renderer(Picture picture) {
  const auto i = static_cast<size_t>(picture);
  return i < Loaded().size() ? Loaded()[i].get() : nullptr;
}

}  // namespace

void RegisterResources() {
  static const bool registered = (InitRenderResources(), true);
  (void)registered;
}

void LoadPictures() {
  Loaded();
}

void DrawPicture(QPainter& p, Picture picture, const QRectF& dest) {
  QSvgRenderer* renderer = Renderer(picture);
  if (!renderer) return;
  // The renderer switches its own render hints on; keep the caller's painter as it was.
  p.save();
  renderer->render(&p, dest);
  p.restore();
}

QSize PictureSize(Picture picture) {
  const QSvgRenderer* renderer = Renderer(picture);
  return renderer ? renderer->defaultSize() : QSize();
}

}  // namespace ovel::render
