#include "form1.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <utility>

#include "announcer.h"

namespace timecall {

namespace {

QFont SongTi(int pixelSize, bool bold = false) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

TForm1::TForm1(QDir folder, WordPlayer& player, Clock clock, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), player_(player), clock_(std::move(clock)) {
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(tr("Ovel语音报时"));
  resize(464, 76);
  // The classic Chinese dialog face; label1 takes it over.
  setFont(SongTi(12));

  // label1 has the row under the button to itself: beside the button (from x 16 to 144) the
  // longest announcements, like XZ,下午,拾,2,点,2,拾,5,分, would run underneath it.
  // The Chinese window keeps the label's design-time name until the first announcement; a
  // translation says what the button does instead.
  label1 = new QLabel(tr("Label1"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->move(16, 44);
  label1->adjustSize();

  // Upper case: in this face a bold lower-case l is hard to tell from the digit 1.
  label2 = new QLabel(tr("OVEL单片机仿真"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(232, 8, 195, 19);
  label2->setFont(SongTi(19, true));
  QPalette red = label2->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  label2->setPalette(red);

  button1 = new QPushButton(tr("报时"), this);
  button1->setObjectName(QStringLiteral("Button1"));
  button1->setGeometry(144, 8, 75, 25);
  button1->setFont(SongTi(13));
  connect(button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::Button1Click() {
  label1->clear();
  Announce(TimeWords(clock_()), folder_, player_, [this](const QString& word) { ShowWord(word); });
}

void TForm1::ShowWord(const QString& word) {
  label1->setText(label1->text() + word + QLatin1Char(','));
  label1->adjustSize();
  // The announcement blocks the event loop while a word plays, so paint now: the label has
  // to show each word as it is heard.
  repaint();
}

}  // namespace timecall
