#include "shell/palette_icons.h"

#include <QPainter>
#include <QPixmap>
#include <array>

#if OVEL_HAVE_RENDER
#include "render/render.h"
#endif

namespace ovelapp {
namespace {

struct IconArt {
  const char* tag;
  QRgb fill;
};

// By icon index: a short tag of the device and a colour by kind (inputs green,
// outputs orange, displays blue, logic violet, supply and chip grey, instruments teal).
constexpr std::array<IconArt, kPaletteIconCount> kArt = {{
    {"K", 0xffd8f0d8},   {"S1", 0xffd8f0d8},   {"R", 0xffd8f0d8},   {"S2", 0xffd8f0d8},
    {"LED", 0xffffe0c0}, {"M", 0xffffe0c0},    {"VCC", 0xffe4e4e4}, {"GND", 0xffe4e4e4},
    {"MCU", 0xffe4e4e4}, {"SPK", 0xffffe0c0},  {"88", 0xffd0e0ff},  {"SRV", 0xffffe0c0},
    {"MIC", 0xffd8f0d8}, {"8LED", 0xffd0e0ff}, {"KEY", 0xffd8f0d8}, {"888", 0xffd0e0ff},
    {"LCD", 0xffd0e0ff}, {"OSC", 0xffc8f0ec},  {"DAC", 0xffc8f0ec}, {"OSC1", 0xffc8f0ec},
    {"NOT", 0xffe8d8f8}, {"V", 0xffc8f0ec},    {"AND", 0xffe8d8f8}, {"OR", 0xffe8d8f8},
    {"LED", 0xffffd0d0}, {"NAND", 0xffe8d8f8}, {"NOR", 0xffe8d8f8}, {"D", 0xffe8d8f8},
    {"JK", 0xffe8d8f8},  {"M16", 0xffd0e0ff},  {"M32", 0xffd0e0ff}, {"EXP", 0xffc8f0ec},
}};

QPixmap Draw(const IconArt& art) {
  QPixmap pm(kPaletteIconSize, kPaletteIconSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
  p.setBrush(QColor::fromRgba(art.fill));
  p.drawRoundedRect(QRectF(1.5, 1.5, kPaletteIconSize - 3, kPaletteIconSize - 3), 5, 5);
  QFont f(QStringLiteral("Sans"));
  f.setBold(true);
  const QString tag = QString::fromUtf8(art.tag);
  f.setPixelSize(tag.size() <= 2 ? 16 : tag.size() == 3 ? 12 : 10);
  p.setFont(f);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.drawText(pm.rect(), Qt::AlignCenter, tag);
  return pm;
}

}  // namespace

QIcon PaletteIcon(int index) {
#if OVEL_HAVE_RENDER
  // The painters library draws the real icons.
  if (index >= 0 && index < kPaletteIconCount) return QIcon(ovel::render::PaletteIcon(index));
#endif
  static const std::array<QIcon, kPaletteIconCount> icons = [] {
    std::array<QIcon, kPaletteIconCount> a;
    for (size_t i = 0; i < a.size(); ++i) a[i] = QIcon(Draw(kArt[i]));
    return a;
  }();
  if (index < 0 || index >= kPaletteIconCount) return {};
  return icons[static_cast<size_t>(index)];
}

}  // namespace ovelapp
