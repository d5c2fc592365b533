// The component palette: four collapsible groups of items with large icons, built
// from the catalogue's palette table.
#pragma once

#include <QScrollArea>

#include "circuit/catalogue.h"

class QToolButton;

namespace ovelapp {

class PaletteWidget : public QScrollArea {
  Q_OBJECT
 public:
  explicit PaletteWidget(QWidget* parent = nullptr);

  // The button of a palette item by its item number (dxNavBar1Item<n>).
  QToolButton* itemButton(int item) const;

 signals:
  void itemClicked(const ovel::PaletteItem* item);
};

}  // namespace ovelapp
