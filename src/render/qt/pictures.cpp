#include "render/pictures.h"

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

// Resource paths, indexed by Picture.
constexpr std::array<const char*, kPictureCount> kFiles = {
    ":/ovel/pictures/00-fan.svg",           ":/ovel/pictures/01-potentiometer.svg",
    ":/ovel/pictures/02-spare-led.svg",     ":/ovel/pictures/03-push-button.svg",
    ":/ovel/pictures/04-toggle-switch.svg", ":/ovel/pictures/05-chip.svg",
    ":/ovel/pictures/06-supply.svg",        ":/ovel/pictures/07-ground.svg",
    ":/ovel/pictures/08-speaker.svg",       ":/ovel/pictures/09-servo-horn.svg",
    ":/ovel/pictures/10-microphone.svg",    ":/ovel/pictures/11-keypad.svg",
};

using Renderers = std::array<std::unique_ptr<QSvgRenderer>, kPictureCount>;

Renderers& Loaded() {
  static Renderers renderers = [] {
    RegisterResources();
    Renderers r;
    for (size_t i = 0; i < kFiles.size(); ++i) {
      auto renderer = std::make_unique<QSvgRenderer>(QString::fromLatin1(kFiles[i]));
      if (renderer->isValid()) r[i] = std::move(renderer);
    }
    return r;
  }();
  return renderers;
}

QSvgRenderer* Renderer(Picture picture) {
  const auto i = static_cast<size_t>(picture);
  return i < kFiles.size() ? Loaded()[i].get() : nullptr;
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
