// The interface languages: the Chinese texts exactly as written when no translation is
// installed, English everywhere on the main window with the English one, and the choice of
// language (command line, kept choice, locale). Qt's own texts in the Chinese interface: the
// shell test.
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <algorithm>

#include "circuit/catalogue.h"
#include "dialogs/delete_dialog.h"
#include "dialogs/line_style_dialog.h"
#include "kinds/registry.h"
#include "l10n/data_folder.h"
#include "l10n/language.h"
#include "shell/example_list.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/palette_widget.h"
#include "shell/status_line.h"

using namespace ovelapp;
using ovel::l10n::Language;

namespace {

QStringList ButtonTexts(TFormOvelSimu& w) {
  QStringList texts;
  for (const QPushButton* b : w.buttons().all()) texts << b->text();
  return texts;
}

bool HasChinese(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff) return true;
  return false;
}

void RemoveTranslators() {
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace

class InterfaceLanguageTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }
  void cleanup() { RemoveTranslators(); }

  void chineseTextsStayAsWritten() {
    TFormOvelSimu w;
    QCOMPARE(ButtonTexts(w), (QStringList{"运行", "暂停", "继续", "停止", "新建", "打开", "保存",
                                          "另存", "退出", "打开\nVUDORUZER", "保存\nVUDORUZER"}));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovel单片机仿真 V3.0版"));
    QCOMPARE(QFontInfo(w.deleteDialog().font()).family(),
             QFontInfo(QFont(QStringLiteral("宋体"))).family());
    QCOMPARE(w.palette().findChild<QToolButton*>("dxNavBar1Group1")->text(),
             QStringLiteral("输入元件"));
  }

  void englishMainWindow() {
    QString warning;
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), "ovelsimu", Language::English,
                                    &warning);
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    TFormOvelSimu w;
    QCOMPARE(ButtonTexts(w),
             (QStringList{"Run", "Pause", "Cont.", "Stop", "New", "Open", "Save", "Save As", "Exit",
                          "Open\nVUDORUZER", "Save\nVUDORUZER"}));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovel Microcontroller Simulator V3.0"));
    // The palette's captions in a Latin face too.
    const QString song = QFontInfo(QFont(QStringLiteral("宋体"))).family();
    const auto* group = w.palette().findChild<QToolButton*>("dxNavBar1Group1");
    QVERIFY2(QFontInfo(group->font()).family() != song, qPrintable(song));
    // Every palette caption and group, every button: no Chinese left.
    for (QToolButton* b : w.palette().findChildren<QToolButton*>())
      for (const QString& text : {b->text(), b->toolTip()})
        QVERIFY2(!HasChinese(text), qPrintable(b->objectName() + ": " + text));
    for (QPushButton* b : w.findChildren<QPushButton*>())
      for (const QString& text : {b->text(), b->toolTip()})
        QVERIFY2(!HasChinese(text), qPrintable(b->objectName() + ": " + text));
    for (QLabel* label : w.statusLine().findChildren<QLabel*>())
      QVERIFY2(!HasChinese(label->text()), qPrintable(label->objectName() + ": " + label->text()));

    // A picture to look at: build/screenshots/main_window_en.png.
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(200);
    // The English captions fit where the Chinese ones do: the palette's width, the buttons'.
    QStringList tooWide;
    const int paletteWidth = w.palette().viewport()->width();
    for (QToolButton* b : w.palette().findChildren<QToolButton*>())
      // Group headers carry an arrow beside their text.
      if (b->fontMetrics().horizontalAdvance(b->text()) + (b->isCheckable() ? 32 : 16) >
          paletteWidth)
        tooWide << b->text();
    for (QPushButton* b : w.findChildren<QPushButton*>())
      for (const QString& line : b->text().split('\n'))
        if (b->fontMetrics().horizontalAdvance(line) + 2 > b->width()) tooWide << line;
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(", ")));
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(folder);
    QVERIFY(w.grab().save(folder + "/main_window_en.png"));
  }

  // The dialogs and the run's own messages in English: the narrow delete box's title fits
  // beside the title bar's buttons, the line-style choices fit their group, Run prints
  // "Start" and "End".
  void englishDialogsAndRunMessages() {
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), "ovelsimu", Language::English);
    TFormOvelSimu w;
    const DeleteDialog& del = w.deleteDialog();
    QVERIFY(!HasChinese(del.windowTitle()));
    // Its own texts in a Latin face ("Cancel", not the Song face's "Cance1"); the Chinese
    // interface keeps 宋体 (chineseTextsStayAsWritten).
    QVERIFY2(
        !QFontInfo(del.font()).family().contains(QStringLiteral("Song"), Qt::CaseInsensitive) &&
            QFontInfo(del.font()).family() != QFontInfo(QFont(QStringLiteral("宋体"))).family(),
        qPrintable(QFontInfo(del.font()).family()));
    // About 90 pixels stay for the title once the frame's icon and buttons are drawn.
    QVERIFY2(del.fontMetrics().horizontalAdvance(del.windowTitle()) <= del.width() - 100,
             qPrintable(del.windowTitle()));
    const auto* group = w.lineStyleDialog().findChild<QWidget*>(QStringLiteral("GroupBox1"));
    QVERIFY(group);
    for (int i = 1; i <= 3; ++i) {
      const auto* label = group->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
      QVERIFY(label && !HasChinese(label->text()));
      QVERIFY2(label->geometry().right() < group->contentsRect().right(),
               qPrintable(label->text()));
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.TimerPerfTestTimer();
    ovel::Circuit& circuit = w.simulator().circuit();
    circuit.Place(*ovel::PaletteByItem(14));
    w.memoEditor().setPlainText(QStringLiteral("0 REM \"VUDORUZER\"\n10 REM \"x\""));
    w.buttons().run->click();
    QTRY_COMPARE_WITH_TIMEOUT(w.memoMessage().toPlainText(), QStringLiteral("Start\nEnd"), 10000);
    // The examples' lines in the menus.
    for (const ExampleEntry& e : Examples())
      QVERIFY2(!HasChinese(QCoreApplication::translate("ovelapp", e.description)), e.name);
  }

  // Every group caption, palette caption and part description the kinds bring is
  // collected for translation (lupdate reads them beside the classes), and translated.
  void kindTextsAreTranslated() {
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), "ovelsimu", Language::English);
    auto check = [](const char* text) {
      QVERIFY2(!HasChinese(QCoreApplication::translate("ovelapp", text)), text);
    };
    for (int g = 0; g < ovel::kPaletteGroupCount; ++g)
      check(ovel::PaletteGroupCaption(static_cast<ovel::PaletteGroup>(g)));
    for (const ovel::PaletteItem& item : ovel::Palette()) check(item.caption);
    for (const ovel::KindInfo* kind : ovel::Kinds()) check(kind->description);
  }

  void choiceOfLanguage_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("English locale") << ""
                                    << ""
                                    << "en_GB" << true;
    QTest::newRow("Chinese locale") << ""
                                    << ""
                                    << "zh_CN" << false;
    QTest::newRow("C locale") << ""
                              << ""
                              << "C" << false;
    QTest::newRow("German locale") << ""
                                   << ""
                                   << "de_DE" << false;
    QTest::newRow("kept English beats the locale") << ""
                                                   << "en"
                                                   << "zh_CN" << true;
    QTest::newRow("kept Chinese beats the locale") << ""
                                                   << "zh"
                                                   << "en_US" << false;
    QTest::newRow("--lang beats what is kept") << "zh"
                                               << "en"
                                               << "en_US" << false;
    QTest::newRow("--lang en") << "en"
                               << ""
                               << "C" << true;
    QTest::newRow("junk kept value is ignored") << ""
                                                << "klingon"
                                                << "en_US" << true;
  }
  void choiceOfLanguage() {
    QFETCH(QString, commandLine);
    QFETCH(QString, kept);
    QFETCH(QString, locale);
    QFETCH(bool, english);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.conf"), QSettings::IniFormat);
    if (!kept.isEmpty()) settings.setValue("language", kept);
    QCOMPARE(
        ovel::l10n::ChooseLanguage(commandLine, settings, QLocale(locale)) == Language::English,
        english);
  }
};

QTEST_MAIN(InterfaceLanguageTest)
#include "interface_language_test.moc"
