// The palette's 38 x 38 icons, drawn from the compiled-in SVG files once.
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <memory>

#include "circuit/catalogue.h"
#include "circuit/component.h"
#include "kinds/registry.h"
#include "render/pictures.h"
#include "render/render.h"

namespace ovel::render {
namespace {

// Indexed as the catalogue's icon numbers; items of one kind share an icon.
constexpr std::array<const char*, kPaletteIconCount> kIconFiles = {
    "00-toggle-switch", "01-button-open",  "02-potentiometer", "03-button-closed",
    "04-led-low",       "05-motor",        "06-vcc",           "07-gnd",
    "08-mcu",           "09-speaker",      "10-seg2",          "11-servo",
    "12-microphone",    "13-led-bar",      "14-keypad",        "15-seg6",
    "16-lcd",           "17-oscilloscope", "18-dac",           "19-audio",
    "20-not",           "21-voltmeter",    "22-and",           "23-or",
    "24-led-high",      "25-nand",         "26-nor",           "27-dff",
    "28-jkff",          "29-matrix16",     "30-matrix32",      "31-expander",
};

// An SVG that fails to load leaves the pixmap transparent but not null, so the icon keeps its
// usual size.
QPixmap DrawIcon(const char* name) {
  QPixmap pixmap(kPaletteIconSize, kPaletteIconSize);
  pixmap.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/ovel/icons/%1.svg").arg(QString::fromLatin1(name)));
  if (svg.isValid()) {
    QPainter p(&pixmap);
    svg.render(&p, QRectF(0, 0, kPaletteIconSize, kPaletteIconSize));
  }
  return pixmap;
}

}  // namespace

// The first call, whatever its index, draws the whole set. The resources have to be registered
// before DrawIcon opens its ":/ovel/icons/" paths. Both possible results are function statics, so
// the returned reference stays valid after the call.
const QPixmap& PaletteIcon(int iconIndex) {
  static const std::array<QPixmap, kPaletteIconCount> icons = [] {
    RegisterResources();
    std::array<QPixmap, kPaletteIconCount> all;
    for (size_t i = 0; i < all.size(); ++i) all[i] = DrawIcon(kIconFiles[i]);
    return all;
  }();
  static const QPixmap none;
  if (iconIndex < 0 || iconIndex >= kPaletteIconCount) return none;
  return icons[static_cast<size_t>(iconIndex)];
}

// An item without a picture gets a temporary part that is set to the item's model, painted and
// dropped. Nothing is cached here, so each such call paints again; an unknown type gives a null
// pixmap.
QPixmap PaletteIcon(const PaletteItem& item) {
  if (item.icon != kNoPaletteIcon) return PaletteIcon(item.icon);
  const KindInfo* kind = FindKind(item.type);
  if (!kind) return {};
  std::unique_ptr<Component> part = kind->make();
  part->ApplyModel(item.model);
  part->ShowSample(item.model);
  QPixmap pixmap(kPaletteIconSize, kPaletteIconSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Shrinks a large body but never enlarges a small one: 76 x 38 gives 0.5, while 20 x 10 stays at
  // 1.0.
  const double scale =
      std::min(1.0, double(kPaletteIconSize) / std::max(part->bodyWidth, part->bodyHeight));
  // Set before scale(), so the offset is in icon pixels: the 76 x 38 body becomes 38 x 19 and
  // moves by (0, 9.5).
  p.translate((kPaletteIconSize - part->bodyWidth * scale) / 2,
              (kPaletteIconSize - part->bodyHeight * scale) / 2);
  p.scale(scale, scale);
  PaintComponent(p, *part);
  return pixmap;
}

}  // namespace ovel::render
