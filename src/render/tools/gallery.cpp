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
#include "modules/lcd1602.h"
#include "render/painters.h"
#include "render/render.h"
#include "render/style.h"

namespace {

using namespace ovel;
using namespace ovel::render;

// Segment patterns a..g of the digits 0 to 9.
constexpr const char* kDigitSegments[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                          "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

template <typename Display>
void ShowDigits(Display& d, const char* digits) {
  for (int i = 0; i < Display::kDigits && digits[i]; ++i)
    for (const char* s = kDigitSegments[digits[i] - '0']; *s; ++s)
      d.segments[static_cast<size_t>(i)][static_cast<size_t>(*s - 'a')] = 1;
}

// What the hand does to some items before they are drawn, through the devices' own
// handling, as a user would on the canvas (points relative to the body).
struct HandAction {
  int item;  // palette item number
  enum { Click, Press, Slide } what;
  PointF at;
};
constexpr HandAction kHandActions[] = {
    {15, HandAction::Click, {50, 10}},   // K0 closed
    {2, HandAction::Click, {50, 10}},    // K2 closed
    {4, HandAction::Press, {20, 30}},    // S1 held down
    {6, HandAction::Slide, {47, 98.6}},  // the potentiometer at 30 %
    {21, HandAction::Press, {100, 40}},  // the keypad's "5" held down
};

void Operate(Component& c, const PaletteItem& item) {
  HandOperated* hand = HandOf(&c);
  if (!hand) return;
  for (const HandAction& a : kHandActions) {
    if (a.item != item.item) continue;
    const Point at{static_cast<int>(a.at.x), static_cast<int>(a.at.y)};
    switch (a.what) {
      case HandAction::Click:
        hand->Click(at);
        break;
      case HandAction::Press:
        hand->Press(at);
        break;
      case HandAction::Slide:
        hand->SlideTo(a.at);
        break;
    }
  }
}

// Live state that makes each display show what it can.
void GiveState(Component& c, const PaletteItem& item) {
  const std::string_view label = item.label;
  switch (c.type()) {
    case OwnerType::LEDA:
      static_cast<TSimuLEDA&>(c).lit = label != "LED1";
      break;
    case OwnerType::LEDB:
      static_cast<TSimuLEDB&>(c).lit = label == "LED3";
      break;
    case OwnerType::Motor:
      static_cast<TSimuMotor&>(c).angle = label == "Motor2" ? 40.0f : 0.0f;
      break;
    case OwnerType::Servo:
      static_cast<TSimuServo&>(c).angle = 45.0f;
      break;
    case OwnerType::SegDispTwo: {
      auto& d = static_cast<TSimuSegDispTwo&>(c);
      ShowDigits(d, "42");
      d.segments[0][7] = 1;
      break;
    }
    case OwnerType::SegDispSix:
      ShowDigits(static_cast<TSimuSegDispSix&>(c), "123456");
      break;
    case OwnerType::BitDisp: {
      auto& bar = static_cast<TSimuBitDisp&>(c);
      for (size_t i = 0; i < bar.leds.size(); i += 2) bar.leds[i] = 1;
      break;
    }
    case OwnerType::DotMat1616: {
      // A heart.
      constexpr const char* kHeart[] = {"011000110", "111101111", "111111111", "111111111",
                                        "011111110", "001111100", "000111000", "000010000"};
      auto& m = static_cast<TSimuDotMat1616&>(c);
      for (size_t r = 0; r < std::size(kHeart); ++r)
        for (size_t col = 0; kHeart[r][col]; ++col)
          m.pixels[r + 4][col + 3] = kHeart[r][col] == '1';
      break;
    }
    case OwnerType::DotMat3232: {
      auto& m = static_cast<TSimuDotMat3232&>(c);
      for (int r = 0; r < 32; ++r)
        for (int col = 0; col < 32; ++col) {
          const int d2 = (r - 15) * (r - 15) + (col - 15) * (col - 15);
          m.pixels[static_cast<size_t>(r)][static_cast<size_t>(col)] =
              (d2 >= 100 && d2 <= 144) || r == col;
        }
      break;
    }
    case OwnerType::LCD1602: {
      auto& lcd = static_cast<TSimuLCD1602&>(c);
      lcd.ExecuteInstruction(0x38);  // 8-bit bus, two lines
      lcd.ExecuteInstruction(0x0C);  // display on
      for (char ch : std::string_view("Hello, Ovel!")) lcd.WriteData(static_cast<uint8_t>(ch));
      lcd.ExecuteInstruction(0xC0);  // second line
      for (char ch : std::string_view("MCU V3.0  ")) lcd.WriteData(static_cast<uint8_t>(ch));
      lcd.WriteData(0x7E);  // right arrow
      break;
    }
    case OwnerType::VoMeter:
      static_cast<TSimuVoMeter&>(c).reading = "3.30000";
      break;
    default:
      break;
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
  for (const PaletteItem& item : kPalette) {
    Placed p{CreateComponent(item.type), QString::fromUtf8(item.caption), {}};
    p.component->label = item.label;
    p.component->ApplyModel(item.model);
    Operate(*p.component, item);
    GiveState(*p.component, item);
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
