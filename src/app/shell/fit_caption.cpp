/*
 * Makes a button's caption fit by measuring its widest line against the room the style leaves
 * inside the frame, first lowering the pixel size, then narrowing the letters.
 */
#include "shell/fit_caption.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace ovelapp {
namespace {

constexpr int kSmallestPixelSize = 9;
constexpr int kNarrowestStretch = 70;  // percent of the normal width

int WidestLine(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

}  // namespace

void FitCaption(QPushButton& button) {
  // Set before measuring, since the padding affects the contents rectangle asked of the style
  // below.
  button.setStyleSheet(QStringLiteral("padding: 0px;"));
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = QRect(QPoint(0, 0), button.size());
  // Room inside the frame, with a pixel to spare on each side.
  const int room =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width() - 2;
  QFont font = button.font();
  // A font sized in points reports a pixel size of -1, which the loop could not step down.
  if (font.pixelSize() < 0) font.setPixelSize(QFontMetrics(font).height() - 2);
  while (WidestLine(font, button.text()) > room && font.pixelSize() > kSmallestPixelSize)
    font.setPixelSize(font.pixelSize() - 1);
  const int widest = WidestLine(font, button.text());
  // With room 54 and a widest line of 60 the stretch is 90 percent; below 70 it stops, so a very
  // long caption can still overflow.
  if (widest > room) font.setStretch(std::max(kNarrowestStretch, room * 100 / widest));
  button.setFont(font);
}

}  // namespace ovelapp
