// Draws one of every palette item, with some live state, on a white sheet with the
// palette icons on top, and writes it as a PNG: a quick way to look at every painter.
//
//   ovelrender-gallery OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/hand_operated.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "render/painters.h"
#include "render/render.h"
#include "render/style.h"

namespace {

using namespace ovel;
using namespace ovel::render;

// What the hand does to some items before they are drawn, through the devices' own
// handling, as a user would on the canvas (points relative to the body).
struct HandStep {
  int item;  // palette item number
  enum { Click, Press, Slide } what;
  PointF at;
};
constexpr HandStep kHandSteps[] = {
    {15, HandStep::Click, {50, 10}},   // K0 closed
    {2, HandStep::Click, {50, 10}},    // K2 closed
    {4, HandStep::Press, {20, 30}},    // S1 held down
    {6, HandStep::Slide, {47, 98.6}},  // the potentiometer at 30 %
    {21, HandStep::Press, {100, 40}},  // the keypad's "5" held down
};

void Operate(Component& c, const PaletteItem& item) {
  HandOperated* hand = HandOf(&c);
  if (!hand) return;
  for (const HandStep& a : kHandSteps) {
    if (a.item != item.item) continue;
    const Point at{static_cast<int>(a.at.x), static_cast<int>(a.at.y)};
    switch (a.what) {
      case HandStep::Click:
        hand->Click(at);
        break;
      case HandStep::Press:
        hand->Press(at);
        break;
      case HandStep::Slide:
        hand->SlideTo(a.at);
        break;
    }
  }
}

struct Placed {
  std::unique_ptr<Component> component;
  QString caption;
  QPoint at;  // body's top-left on the sheet
};

constexpr int kSheetWidth = 1900;
constexpr int kGap = 16;
constexpr int kCaptionHeight = 18;
constexpr int kIconRowHeight = 64;
constexpr int kHeaderHeight = 24;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  InitRender();
  const QMargins overhang = PaintOverhang();

  // Shelf layout, one shelf per palette group under the group's caption: fill rows
  // left to right, a row as tall as its tallest cell.
  std::vector<Placed> placed;
  std::vector<std::pair<QString, int>> headers;  // group caption and its y
  int x = kGap, y = kIconRowHeight, rowHeight = 0;
  const PaletteItem* previous = nullptr;
  for (const PaletteItem& item : Palette()) {
    Placed p{CreateComponent(item.type), QString::fromUtf8(item.caption), {}};
    p.component->label = item.label;
    p.component->ApplyModel(item.model);
    Operate(*p.component, item);
    // Live state that makes each display show what it can.
    p.component->ShowSample(item.model);
    const int w = p.component->bodyWidth + overhang.left() + overhang.right();
    const int h =
        p.component->bodyHeight + overhang.top() + overhang.bottom() + kCaptionHeight + kGap;
    const bool newGroup = !previous || previous->group != item.group;
    if (newGroup || x + w > kSheetWidth) {
      x = kGap;
      y += rowHeight;
      rowHeight = 0;
    }
    if (newGroup) {
      headers.emplace_back(QString::fromUtf8(PaletteGroupCaption(item.group)), y);
      y += kHeaderHeight;
    }
    previous = &item;
    p.at = QPoint(x + overhang.left(), y + overhang.top());
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
    placed.push_back(std::move(p));
  }

  QImage sheet(kSheetWidth, y + rowHeight, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);

  for (int i = 0; i < kPaletteIconCount; ++i) {
    const QPoint at(kGap + i * 56, 8);
    painter.drawPixmap(at, PaletteIcon(i));
    DrawText(painter, at + QPointF(10, 40), QString::number(i), {8, false, argb::kGrey});
  }

  for (const auto& [caption, top] : headers) {
    painter.fillRect(QRect(0, top, kSheetWidth, kHeaderHeight - 6), QColor(0xEE, 0xEE, 0xF6));
    DrawText(painter, QPointF(kGap, top + 2), caption, {10, true, argb::kBlack});
  }
  for (const Placed& p : placed) {
    const Component& c = *p.component;
    // A faint outline of the body rectangle shows how the drawing sits on its body.
    painter.setPen(QColor(0xE0, 0xE0, 0xFF));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(p.at, QSize(c.bodyWidth - 1, c.bodyHeight - 1)));
    painter.save();
    painter.translate(p.at);
    PaintComponent(painter, c);
    painter.restore();
    DrawText(painter, QPointF(p.at.x(), p.at.y() + c.bodyHeight + overhang.bottom()), p.caption,
             {9, false, argb::kGrey});
  }
  painter.end();
  if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
