// The talking clock's window on the offscreen platform.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "fonts/song_font.h"
#include "form1.h"
#include "l10n/language.h"
#include "recording_player.h"

using timecall::ClockTime;
using timecall::RecordingPlayer;
using timecall::TForm1;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

const QStringList kAllWords{"XZ", "上午", "下午", "拾", "两", "点", "分", "整", "0",
                            "1",  "2",    "3",    "4",  "5",  "6",  "7",  "8",  "9"};

void MakeWordFiles(const QDir& dir, const QStringList& words) {
  for (const QString& word : words) {
    QFile file(dir.filePath(word + ".wav"));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
}

TForm1::Clock At(int hour, int minute) {
  return [=] { return ClockTime{hour, minute}; };
}

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ovel::fonts::InstallSongSubstitutes();
    MakeWordFiles(QDir(words_.path()), kAllWords);
  }

  void windowLooksAsDesigned() {
    RecordingPlayer player;
    TForm1 form(QDir(words_.path()), player, At(14, 5));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.objectName(), QString("TForm1"));
    QCOMPARE(form.windowTitle(), QString("Ovel语音报时"));
    QCOMPARE(form.size(), QSize(464, 76));

    QCOMPARE(form.label1->text(), QString("Label1"));
    QCOMPARE(form.label1->pos(), QPoint(16, 44));

    QCOMPARE(form.label2->geometry(), QRect(232, 8, 195, 19));
    QVERIFY(!form.label2->text().isEmpty());
    QCOMPARE(form.label2->font().family(), QString("宋体"));
    QCOMPARE(form.label2->font().pixelSize(), 19);
    QVERIFY(form.label2->font().bold());
    QCOMPARE(form.label2->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The brand must fit its box, or its end is cut off.
    QVERIFY2(form.label2->sizeHint().width() <= 195,
             qPrintable(QString::number(form.label2->sizeHint().width())));

    QCOMPARE(form.button1->text(), QString("报时"));
    QCOMPARE(form.button1->geometry(), QRect(144, 8, 75, 25));
    QCOMPARE(form.button1->font().family(), QString("宋体"));
    QCOMPARE(form.button1->font().pixelSize(), 13);
  }

  // "宋体" must reach a font with Chinese glyphs: missing glyphs all draw the same box, so two
  // different words would render alike.
  void chineseTextIsDrawnWithRealGlyphs() {
    RecordingPlayer player;
    TForm1 form(QDir(words_.path()), player, At(14, 5));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto render = [&form](QWidget* widget, const QString& text) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (label) label->setText(text);
      return widget->grab().toImage();
    };
    QVERIFY(render(form.label1, "上午") != render(form.label1, "下午"));
    QVERIFY(render(form.label2, "欢迎") != render(form.label2, "使用"));
  }

  // Each word appears in the label, painted, before its recording plays.
  void labelGrowsWordByWordWhileTheWordsPlay() {
    RecordingPlayer player;
    TForm1 form(QDir(words_.path()), player, At(14, 5));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PaintCounter paints(form.label1);

    QStringList labelAtEachWord;
    int paintsBefore = paints.count;
    bool paintedEachWord = true;
    player.onPlay = [&](const QString&) {
      labelAtEachWord.append(form.label1->text());
      // The event loop does not run during an announcement: only a synchronous repaint
      // can have delivered this paint event.
      paintedEachWord = paintedEachWord && paints.count > paintsBefore;
      paintsBefore = paints.count;
      // The label grows to show all of its text.
      QVERIFY(form.label1->width() >= form.label1->sizeHint().width());
    };
    QTest::mouseClick(form.button1, Qt::LeftButton);

    QCOMPARE(labelAtEachWord,
             (QStringList{"XZ,", "XZ,下午,", "XZ,下午,两,", "XZ,下午,两,点,", "XZ,下午,两,点,0,",
                          "XZ,下午,两,点,0,5,", "XZ,下午,两,点,0,5,分,"}));
    QCOMPARE(player.played,
             (QStringList{"XZ.wav", "下午.wav", "两.wav", "点.wav", "0.wav", "5.wav", "分.wav"}));
    QVERIFY(paintedEachWord);
    QCOMPARE(form.label1->text(), QString("XZ,下午,两,点,0,5,分,"));
    SaveScreenshot(form);

    // A second press starts the label afresh.
    player.onPlay = nullptr;
    QTest::mouseClick(form.button1, Qt::LeftButton);
    QCOMPARE(form.label1->text(), QString("XZ,下午,两,点,0,5,分,"));
  }

  // The longest announcement stays readable: inside the window, clear of button and brand.
  void longestAnnouncementStaysClearOfTheOtherControls() {
    RecordingPlayer player;
    TForm1 form(QDir(words_.path()), player, At(12, 25));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.button1, Qt::LeftButton);
    QCOMPARE(form.label1->text(), QString("XZ,下午,拾,2,点,2,拾,5,分,"));
    SaveScreenshot(form);
    QVERIFY(!form.label1->geometry().intersects(form.button1->geometry()));
    QVERIFY(!form.label1->geometry().intersects(form.label2->geometry()));
    QVERIFY(form.rect().contains(form.label1->geometry()));
  }

  void withoutWordFilesTheButtonOnlyFillsTheLabel() {
    QTemporaryDir empty;
    RecordingPlayer player;
    TForm1 form(QDir(empty.path()), player, At(0, 7));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.button1, Qt::LeftButton);
    QCOMPARE(form.label1->text(), QString("XZ,上午,0,点,0,7,分,"));
    QVERIFY(player.played.isEmpty());
  }

  // Last: the English translation stays installed. The caption and button speak English, the
  // brand still fits its box, and the words shown are what is said (unchanged).
  void englishWindow() {
    QString missing;
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), "timecall",
                                    ovel::l10n::Language::English, &missing);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    RecordingPlayer player;
    TForm1 form(QDir(words_.path()), player, At(14, 5));
    QCOMPARE(form.windowTitle(), QString("Ovel Talking Clock"));
    QCOMPARE(form.button1->text(), QString("Tell Time"));
    QCOMPARE(form.label1->text(), QString("Press Tell Time to hear the time."));
    QVERIFY(form.label2->sizeHint().width() <= 195);
    QTest::mouseClick(form.button1, Qt::LeftButton);
    QCOMPARE(form.label1->text(), QString("XZ,下午,两,点,0,5,分,"));
  }

 private:
  // With TIMECALL_SCREENSHOT set, the window after an announcement is saved there as a PNG.
  static void SaveScreenshot(QWidget& form) {
    const QString path = qEnvironmentVariable("TIMECALL_SCREENSHOT");
    if (!path.isEmpty()) QVERIFY(form.grab().save(path));
  }

  QTemporaryDir words_;  // every word's file, empty: the recording player never reads them
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
