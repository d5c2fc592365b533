/*
 * Lets the user pick one of three line styles and close with one of three results. A row index
 * ties everything together: the same i selects the style, caption, picture and radio button.
 * ShowStyle sets the selection and ChosenStyle reads it back, while the result code tells
 * separately which button closed the dialog.
 */
#include "dialogs/line_style_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_font.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

using ovel::LineStyle;

// Must stay in the same order as kCaptions and the strokes in StyleIcon, because all are indexed
// by row.
constexpr LineStyle kStyles[3] = {LineStyle::Straight, LineStyle::ElbowHorizontal,
                                  LineStyle::ElbowVertical};
// The macro only marks the texts for translation; the lookup happens in Tr when the labels are
// built.
constexpr const char* kCaptions[3] = {QT_TRANSLATE_NOOP("ovelapp", "直线"),
                                      QT_TRANSLATE_NOOP("ovelapp", "肘形水平"),
                                      QT_TRANSLATE_NOOP("ovelapp", "肘形垂直")};

// The 11 x 11 pictures beside the buttons: a tick-shaped stroke, a
// horizontal-vertical-horizontal step and a vertical-horizontal-vertical step.
QPixmap StyleIcon(int i) {
  QPixmap pm(11, 11);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  static const QPolygon strokes[3] = {
      QPolygon({QPoint(1, 6), QPoint(4, 9), QPoint(9, 1)}),
      QPolygon({QPoint(0, 2), QPoint(5, 2), QPoint(5, 8), QPoint(10, 8)}),
      QPolygon({QPoint(2, 0), QPoint(2, 5), QPoint(8, 5), QPoint(8, 10)})};
  p.drawPolyline(strokes[i]);
  return pm;
}

// A picture or caption that checks its radio button when clicked.
class ClickChecks : public QObject {
 public:
  ClickChecks(QRadioButton* target, QObject* parent) : QObject(parent), target_(target) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) target_->setChecked(true);
    // Returning false lets the event go on to the watched widget as usual.
    return false;
  }

 private:
  QRadioButton* target_;
};

}  // namespace

LineStyleDialog::LineStyleDialog(QWidget* parent) : FixedDialog(parent, 313, 163) {
  setObjectName(QStringLiteral("TFormXian"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("ovelapp", "连接线")));
  setFont(DialogFont());

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setGeometry(8, 8, 297, 117);
  auto* group = new QGroupBox(Tr(QT_TRANSLATE_NOOP("ovelapp", "请选择")), panel);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(16, 16, 185, 85);

  // Makes the three buttons exclusive, so checking one by code or through a caption click unchecks
  // the others.
  auto* buttons = new QButtonGroup(this);
  buttons->setExclusive(true);
  for (int i = 0; i < 3; ++i) {
    // Rows are 21 pixels apart, giving y = 19, 40 and 61.
    const int y = 19 + 21 * i;
    radios_[i] = new QRadioButton(group);
    radios_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
    radios_[i]->setGeometry(8, y, 17, 17);
    buttons->addButton(radios_[i], i);
    auto* image = new QLabel(group);
    image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    image->setPixmap(StyleIcon(i));
    image->setGeometry(30, y + 2, 11, 11);
    auto* label = new QLabel(Tr(kCaptions[i]), group);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->move(46, y);
    // Fits the label to its translated caption, which also sets how wide the clickable area is.
    label->adjustSize();
    // Each filter is a child of the widget it watches, so both are destroyed together.
    image->installEventFilter(new ClickChecks(radios_[i], image));
    label->installEventFilter(new ClickChecks(radios_[i], label));
  }

  struct ButtonSpec {
    const char* name;
    const char* caption;
    int x, result;
  };
  for (const ButtonSpec& b :
       {ButtonSpec{"Button1", QT_TRANSLATE_NOOP("ovelapp", "确定"), 8, kOk},
        ButtonSpec{"Button2", QT_TRANSLATE_NOOP("ovelapp", "取消"), 104, kCancel},
        ButtonSpec{"Button3", QT_TRANSLATE_NOOP("ovelapp", "删除"), 200, kDelete}}) {
    auto* button = new QPushButton(Tr(b.caption), this);
    button->setObjectName(QString::fromUtf8(b.name));
    button->setGeometry(b.x, 132, 75, 25);
    // Copied because b refers to a list element that is gone once the loop ends, while the lambda
    // runs on a later click.
    const int result = b.result;
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  }
}

// A style missing from kStyles leaves the current selection as it was.
void LineStyleDialog::ShowStyle(LineStyle style) {
  for (int i = 0; i < 3; ++i)
    if (kStyles[i] == style) radios_[i]->setChecked(true);
}

// Reads the live buttons whichever way the dialog was closed, so a selection made before
// cancelling remains until ShowStyle replaces it. The result is empty while no button has been
// checked, as after construction.
std::optional<LineStyle> LineStyleDialog::ChosenStyle() const {
  for (int i = 0; i < 3; ++i)
    if (radios_[i]->isChecked()) return kStyles[i];
  return std::nullopt;
}

}  // namespace ovelapp
