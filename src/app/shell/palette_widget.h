// The component palette: four collapsible groups of items with large icons, built
// from the catalogue's palette table.
#pragma once

#include <QPoint>
#include <QScrollArea>
#include <functional>

#include "circuit/catalogue.h"

class QToolButton;

namespace ovelapp {

class PaletteWidget : public QScrollArea {
  Q_OBJECT
 public:
  explicit PaletteWidget(QWidget* parent = nullptr);

  // The button of a palette item by its item number (dxNavBar1Item<n>).
  QToolButton* itemButton(int item) const;

  // Each item exists once: items already on the canvas are shown greyed, and their
  // tooltip says that a click selects the part.
  void ShowPlaced(const std::function<bool(const ovel::PaletteItem&)>& placed);
  bool shownPlaced(int item) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void itemClicked(const ovel::PaletteItem* item);

 private:
  QPoint pressAt_;
};

}  // namespace ovelapp
