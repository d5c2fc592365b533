#pragma once

#include <QDir>
#include <QWidget>
#include <functional>

#include "time_words.h"
#include "word_player.h"

class QLabel;
class QPushButton;

namespace timecall {

// The talking clock's window: a button that announces the time and a label that grows word
// by word while the words play. The controls keep the names they have always had.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::function<ClockTime()>;

  // `folder` holds the word recordings; `clock` gives the time to announce at each press.
  TForm1(QDir folder, WordPlayer& player, Clock clock, QWidget* parent = nullptr);

  QLabel* label1;
  QLabel* label2;
  QPushButton* button1;

 public slots:
  // Clears the label and announces the time once; returns when the last word has played.
  void Button1Click();

 private:
  void ShowWord(const QString& word);

  QDir folder_;
  WordPlayer& player_;
  Clock clock_;
};

}  // namespace timecall
