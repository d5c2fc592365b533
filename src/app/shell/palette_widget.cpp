/*
 * Builds the palette as a column of foldable groups, each a header button above a box of item
 * buttons, from the catalogue's table. A click on an item is passed on as itemClicked, while a
 * drag with the left button is caught in the event filter and carries the item's number away as
 * mime data. Both ways depend on what the constructor leaves on each button: its object name, by
 * which it is found again, and its "paletteItem" property. ShowPlaced adds a "placed" property,
 * which greys the button, changes its tooltip and bars it from being dragged, but leaves its click
 * working.
 */
#include "shell/palette_widget.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/dialog_font.h"
#include "kinds/registry.h"
#include "schematic/canvas_object.h"
#include "shell/palette_icons.h"
#include "shell/part_descriptions.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

// The form's names of the groups: the fourth group shown is dxNavBar1Group3.
constexpr int kGroupNumber[ovel::kPaletteGroupCount] = {1, 2, 4, 3};

QFont PaletteFont(bool bold) {
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(16);
  f.setBold(bold);
  UseLatinFaceInEnglish(f, true);
  return f;
}

}  // namespace

PaletteWidget::PaletteWidget(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("dxNavBar1"));
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::StyledPanel);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("PaletteContent"));
  content->setAutoFillBackground(true);
  QPalette pal = content->palette();
  pal.setColor(QPalette::Window, Qt::white);
  content->setPalette(pal);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The index serves both as the enum value and as the place in kGroupNumber, so the groups' enum
  // values must run from 0 without gaps. Index 2, for example, gives the header named
  // dxNavBar1Group4.
  for (int g = 0; g < ovel::kPaletteGroupCount; ++g) {
    const auto group = static_cast<ovel::PaletteGroup>(g);
    auto* header = new QToolButton(content);
    header->setObjectName(QStringLiteral("dxNavBar1Group%1").arg(kGroupNumber[g]));
    header->setText(Tr(ovel::PaletteGroupCaption(group)));
    header->setFont(PaletteFont(true));
    header->setCheckable(true);
    header->setChecked(true);
    header->setArrowType(Qt::DownArrow);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(header);

    auto* items = new QWidget(content);
    auto* itemLayout = new QVBoxLayout(items);
    itemLayout->setContentsMargins(0, 2, 0, 2);
    itemLayout->setSpacing(0);
    // The whole table is gone through once per group, so within a group the buttons stand in the
    // table's order.
    for (const ovel::PaletteItem& item : ovel::Palette()) {
      if (item.group != group) continue;
      auto* button = new QToolButton(items);
      button->setObjectName(QStringLiteral("dxNavBar1Item%1").arg(item.item));
      button->setText(Tr(item.caption));
      button->setToolTip(PaletteToolTip(item));
      button->setIcon(PaletteIcon(item));
      button->setIconSize(QSize(kPaletteIconSize, kPaletteIconSize));
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button->setAutoRaise(true);
      button->setFont(PaletteFont(false));
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      // The click handler keeps this pointer for as long as the button lives, so the table's
      // entries must stay in place at least that long.
      const ovel::PaletteItem* p = &item;
      connect(button, &QToolButton::clicked, this, [this, p] { emit itemClicked(p); });
      button->setProperty("paletteItem", item.item);
      button->installEventFilter(this);
      itemLayout->addWidget(button);
    }
    layout->addWidget(items);
    connect(header, &QToolButton::toggled, items, [header, items](bool open) {
      items->setVisible(open);
      header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
  }
  layout->addStretch(1);
  // The scroll area takes ownership of the content here, which was created without a parent.
  setWidget(content);
}

// Searches the children by object name at each call; null when no button carries that number.
QToolButton* PaletteWidget::itemButton(int item) const {
  return findChild<QToolButton*>(QStringLiteral("dxNavBar1Item%1").arg(item));
}

void PaletteWidget::ShowPlaced(const std::function<bool(const ovel::PaletteItem&)>& placed) {
  for (const ovel::PaletteItem& item : ovel::Palette()) {
    QToolButton* b = itemButton(item.item);
    const bool on = placed(item);
    // A property never set reads as false, so a first call with nothing placed changes no button.
    // Later calls touch just the buttons whose state differs.
    if (!b || b->property("placed").toBool() == on) continue;
    b->setProperty("placed", on);
    // Made afresh from the item, since the button's own icon may be the greyed one.
    const QIcon icon = PaletteIcon(item);
    // Greyed as a disabled item looks, yet still clickable: the click finds the part.
    b->setIcon(on ? QIcon(icon.pixmap(kPaletteIconSize, QIcon::Disabled)) : icon);
    QPalette pal = b->palette();
    // The colours come from the palette widget, not from the button, whose own text colour may
    // already have been replaced.
    pal.setColor(QPalette::ButtonText,
                 on ? palette().color(QPalette::Disabled, QPalette::ButtonText)
                    : palette().color(QPalette::Active, QPalette::ButtonText));
    b->setPalette(pal);
    b->setToolTip(on ? PaletteToolTip(item) + QStringLiteral("\n") +
                           Tr(QT_TRANSLATE_NOOP("ovelapp", "已在电路上:单击选中它"))
                     : PaletteToolTip(item));
  }
}

bool PaletteWidget::shownPlaced(int item) const {
  const QToolButton* b = itemButton(item);
  return b && b->property("placed").toBool();
}

bool PaletteWidget::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QToolButton*>(watched);
  if (!button) return QScrollArea::eventFilter(watched, event);
  // Only remembered: the press still reaches the button, so a press without a drag remains a
  // click.
  if (event->type() == QEvent::MouseButtonPress)
    pressAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
  if (event->type() != QEvent::MouseMove) return QScrollArea::eventFilter(watched, event);
  auto* move = static_cast<QMouseEvent*>(event);
  // The distance is horizontal plus vertical. With a start distance of 10, moving from (10, 10) to
  // (14, 13) makes 7 and is no drag yet; (16, 14) makes 10 and starts one.
  if (!(move->buttons() & Qt::LeftButton) || button->property("placed").toBool() ||
      (move->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
    return QScrollArea::eventFilter(watched, event);
  // Dragged onto the canvas, the item is placed where it is dropped.
  auto* carried = new QMimeData;
  // The number travels as decimal text, item 12 as "12".
  carried->setData(QString::fromLatin1(kPaletteItemMime),
                   QByteArray::number(button->property("paletteItem").toInt()));
  auto* drag = new QDrag(button);
  drag->setMimeData(carried);
  drag->setPixmap(button->icon().pixmap(kPaletteIconSize));
  // The drag swallows the mouse release, so without this the button would go on looking pressed.
  button->setDown(false);
  // Returns only when the drag has ended, by a drop or by being cancelled.
  drag->exec(Qt::CopyAction);
  return true;
}

}  // namespace ovelapp
