// The main window: layout and captions, the start-up calibration and the tick source,
// the run buttons, the caption, and the command line.
#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include "dialogs/delete_dialog.h"
#include "dialogs/line_style_dialog.h"
#include "kinds/registry.h"
#include "l10n/language.h"
#include "schematic/canvas.h"
#include "shell/calibration.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/palette_widget.h"
#include "shell/start_options.h"
#include "shell/status_line.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {
// The run buttons' enabled states as "RPCS", 1 for enabled.
QString Enabled(TFormOvelSimu& w) {
  QString s;
  const ToolbarButtons& b = w.buttons();
  // The order of this list fixes the order of the digits, so changing it would break every
  // expected string in the tests below. The third digit is the resume button: "0101" means that
  // Pause and Stop can be pressed, "0010" that only Continue can.
  for (const QPushButton* button : {b.run, b.pause, b.resume, b.stop})
    s += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}
}  // namespace

// The slots that need a window build their own on the stack, so no circuit, program text or run
// state carries over from one test to the next. A slot ending in _data fills the table for the
// slot of the same name, which QtTest then runs once per row.
class ShellTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls this once before the first test, so the substitutions are in place before any
  // widget measures or draws text.
  void initTestCase() { InstallFontSubstitutions(); }

  // The rows agree with a sleep of 1500 / rate ms held to 1..10 and a motor rate of 0.4 * rate
  // held to 60..300. For 500 redraws/s that is 1500 / 500 = 3 ms and 0.4 * 500 = 200, neither
  // touching a limit.
  void calibrationResults_data() {
    QTest::addColumn<float>("rate");
    QTest::addColumn<int>("sleep");
    QTest::addColumn<double>("motorRate");
    QTest::newRow("100 redraws/s: 15 ms limited to 10, 40 raised to 60") << 100.0f << 10 << 60.0;
    QTest::newRow("150 redraws/s") << 150.0f << 10 << 60.0;
    QTest::newRow("500 redraws/s") << 500.0f << 3 << 200.0;
    QTest::newRow("750 redraws/s") << 750.0f << 2 << 300.0;
    // 1500 / 600 is exactly 2.5. Rounding halves up would give 3, so this row tells the two ways
    // of rounding apart.
    QTest::newRow("600 redraws/s: 2.5 rounds to even") << 600.0f << 2 << 240.0;
    QTest::newRow("5000 redraws/s: at least 1 ms, at most 300") << 5000.0f << 1 << 300.0;
    // A rate of zero has no quotient. The expected pair, -1 and 200, is what a new window shows
    // before its calibration ends.
    QTest::newRow("no redraw: start values kept") << 0.0f << -1 << 200.0;
  }
  void calibrationResults() {
    // QFETCH needs the exact type its column was added with; another numeric type aborts the test
    // instead of converting.
    QFETCH(float, rate);
    QFETCH(int, sleep);
    QFETCH(double, motorRate);
    const CalibrationResult r = CalibrationFromRate(rate);
    QCOMPARE(r.sleepMs, sleep);
    QCOMPARE(r.motorRate, motorRate);
  }

  void layoutFollowsTheForm() {
    TFormOvelSimu w;
    w.show();
    // Sizes and positions count only once the window is on screen and its layouts have run, so
    // every geometry check comes after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovel单片机仿真 V3.0版"));
    QCOMPARE(w.size(), QSize(828, 589));
    struct Button {
      const char* name;
      const char* caption;
      QRect geometry;
    };
    // Positions are relative to the button's parent. Within a group the next button starts one
    // pixel after the last: 2 + 46 + 1 = 49, then 96 and 143; for the wider pair 627 + 56 + 1 =
    // 684.
    const Button buttons[] = {{"ButtonRUN", "运行", {2, 2, 46, 46}},
                              {"ButtonPAUSE", "暂停", {49, 2, 46, 46}},
                              {"ButtonCONTINUE", "继续", {96, 2, 46, 46}},
                              {"ButtonSTOP", "停止", {143, 2, 46, 46}},
                              {"ButtonNew", "新建", {308, 2, 46, 46}},
                              {"ButtonOpen", "打开", {355, 2, 46, 46}},
                              {"ButtonSave", "保存", {402, 2, 46, 46}},
                              {"ButtonSaveAs", "另存", {449, 2, 46, 46}},
                              {"ButtonExit", "退出", {559, 2, 46, 46}},
                              {"ButtonOpenBas", "打开\nVUDORUZER", {627, 2, 56, 46}},
                              {"ButtonSaveBas", "保存\nVUDORUZER", {684, 2, 56, 46}}};
    for (const Button& b : buttons) {
      // The buttons keep their names: style sheets and accessibility tools find them by these.
      auto* button = w.findChild<QPushButton*>(QString::fromUtf8(b.name));
      // A failed check returns from the test, so a missing button is reported by name and never
      // dereferenced below.
      QVERIFY2(button, b.name);
      QCOMPARE(button->text(), QString::fromUtf8(b.caption));
      QCOMPARE(button->geometry(), b.geometry);
    }
    // Right after start only Run is enabled.
    QVERIFY(w.buttons().run->isEnabled());
    QVERIFY(!w.buttons().pause->isEnabled());
    QVERIFY(!w.buttons().resume->isEnabled());
    QVERIFY(!w.buttons().stop->isEnabled());

    auto* panelGL = w.findChild<QWidget*>(QStringLiteral("PanelGL"));
    QCOMPARE(panelGL->width(), 620);
    QCOMPARE(w.palette().width(), 145);
    QCOMPARE(w.palette().x(), 0);
    // The canvas fills the panel right of the palette, above the status line.
    QVERIFY(panelGL->isAncestorOf(&w.canvas()));
    // The canvas need not be a direct child of the panel, so its origin is mapped into panel
    // coordinates before the edges are compared.
    const QRect canvas(w.canvas().mapTo(panelGL, QPoint()), w.canvas().size());
    QCOMPARE(canvas.left(), 145);
    // QRect::right() is the last column inside, left + width - 1. With the panel 620 wide the last
    // column is 619, so the canvas reaches the panel's edge.
    QCOMPARE(canvas.right(), 619);
    QCOMPARE(canvas.top(), 0);
    // bottom() is the last row inside, so bottom() + 1 is the first row under the canvas. Adding
    // the status line's height must give the panel's height exactly, which rules out both a gap
    // and an overlap.
    QCOMPARE(canvas.bottom() + 1 + w.statusLine().height(), panelGL->height());
    QVERIFY(w.memoMessage().isReadOnly());
    QCOMPARE(w.memoMessage().height(), 160);
    QCOMPARE(w.memoEditor().lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(w.findChild<QSplitter*>(QStringLiteral("PanelMain"))->handleWidth(), 5);
  }

  void paletteItemsSayWhatTheyAre() {
    PaletteWidget palette;
    for (const ovel::PaletteItem& item : ovel::Palette()) {
      // A tooltip is the caption, a line break and one explanation. The size check must come
      // before tip[1] is read, and a caption or explanation with a line break of its own would
      // fail it.
      const QStringList tip = palette.itemButton(item.item)->toolTip().split(QLatin1Char('\n'));
      QCOMPARE(tip.size(), 2);
      QCOMPARE(tip[0], QString::fromUtf8(item.caption));
      QVERIFY2(tip[1].size() > 1, item.caption);
    }
    QCOMPARE(palette.itemButton(7)->toolTip(),
             QStringLiteral("发光二极管LED0\n发光二极管：K 脚为低电平时点亮"));
  }

  void paletteShowsFourGroupsInOrderWith46Items() {
    PaletteWidget palette;
    // The names are listed as the groups stand on screen, not by number: Group4 comes before
    // Group3. Both arrays share the index g, so they must be changed together.
    const char* groups[] = {"dxNavBar1Group1", "dxNavBar1Group2", "dxNavBar1Group4",
                            "dxNavBar1Group3"};
    const char* captions[] = {"输入元件", "输出元件", "逻辑电路", "其它元件"};
    // isVisible() is true only when all parents are shown too, so without this the unfolding check
    // at the end could not pass.
    palette.show();
    int lastY = -1;
    for (int g = 0; g < 4; ++g) {
      auto* header = palette.findChild<QToolButton*>(QString::fromUtf8(groups[g]));
      QVERIFY(header);
      QCOMPARE(header->text(), QString::fromUtf8(captions[g]));
      // A header's own y() is relative to its direct parent; mapping to the palette makes the four
      // comparable. Starting lastY at -1 lets the first header sit at 0.
      const int y = header->mapTo(&palette, QPoint()).y();
      QVERIFY(y > lastY);
      lastY = y;
    }
    int items = 0;
    for (const ovel::PaletteItem& item : ovel::Palette()) {
      QToolButton* b = palette.itemButton(item.item);
      QVERIFY(b);
      QCOMPARE(b->text(), QString::fromUtf8(item.caption));
      QCOMPARE(b->iconSize(), QSize(38, 38));
      QVERIFY(!b->icon().isNull());
      ++items;
    }
    QCOMPARE(items, static_cast<int>(ovel::Palette().size()));
    QCOMPARE(palette.itemButton(26)->text(), QStringLiteral("单通道示波器"));
    // A group folds away.
    auto* logic = palette.findChild<QToolButton*>(QStringLiteral("dxNavBar1Group4"));
    logic->click();
    // Item 27 lies in the logic group, so it vanishes with the first click on the header and is
    // back after the second.
    QVERIFY(!palette.itemButton(27)->isVisible());
    logic->click();
    QVERIFY(palette.itemButton(27)->isVisible());
  }

  void calibrationSetsSleepAndMotorRateAndRemovesTheWelcomeBox() {
    TFormOvelSimu w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.calibrating());
    QVERIFY(w.canvas().welcomeRect());
    // -1 and 200 are the start values, still untouched while the calibration is measuring.
    QCOMPARE(w.tickSource().sleep(), -1);
    QCOMPARE(w.simulator().motorRate, 200.0);
    // Nothing is simulated meanwhile.
    const uint64_t ticks = w.simulator().ticks;
    // Waiting for more than two redraws shows that the calibration is really under way; only then
    // does an unchanged tick count mean anything.
    QTRY_VERIFY_WITH_TIMEOUT(w.calibration().redrawCount() > 2, 10000);
    QCOMPARE(w.simulator().ticks, ticks);

    QTRY_VERIFY_WITH_TIMEOUT(!w.calibrating(), 20000);
    QVERIFY(!w.canvas().welcomeRect());
    // The measured rate differs from machine to machine, so the expected values are worked out
    // from the rate this window measured, not written down as numbers.
    const CalibrationResult expected = CalibrationFromRate(w.calibration().redrawRate());
    QCOMPARE(w.tickSource().sleep(), expected.sleepMs);
    QCOMPARE(w.simulator().motorRate, expected.motorRate);
    // The start value -1 would fail here, so this also demands that at least one redraw was
    // measured.
    QVERIFY(w.tickSource().sleep() >= 1 && w.tickSource().sleep() <= 10);
    QTRY_VERIFY_WITH_TIMEOUT(w.simulator().ticks > ticks, 10000);
  }

  void runWithoutMicrocontrollerOrHeaderChangesNothing() {
    TFormOvelSimu w;
    FinishStart(w);
    // The text serves as a marker: a run that starts replaces it with its own first message, so
    // finding "old" at the end shows that neither click started one.
    w.memoMessage().setPlainText(QStringLiteral("old"));
    w.memoEditor().setPlainText(QStringLiteral("0 REM \"VUDORUZER\"\n10 REM \"DDRB 1\""));
    w.buttons().run->click();
    // Item 14 is the microcontroller. The first click had the header line but no chip; the second
    // has the chip but a program without the header line.
    ClickPalette(w, 14);
    w.memoEditor().setPlainText(QStringLiteral("10 REM \"DDRB 1\""));
    w.buttons().run->click();
    QCOMPARE(w.runControl().state(), ovel::RunState::Idle);
    QCOMPARE(w.memoMessage().toPlainText(), QStringLiteral("old"));
    QCOMPARE(Enabled(w), QStringLiteral("1000"));
  }

  void runButtonsFollowTheRunControl() {
    TFormOvelSimu w;
    FinishStart(w);
    ClickPalette(w, 14);
    w.memoMessage().setPlainText(QStringLiteral("old"));
    // GOTO 10 loops for ever, so the run cannot end by itself between the checks on the buttons.
    w.memoEditor().setPlainText(QStringLiteral("0 REM \"VUDORUZER\"\n10 REM \"GOTO 10\""));
    w.buttons().run->click();
    QCOMPARE(w.memoMessage().toPlainText(), QStringLiteral("开始"));
    QCOMPARE(Enabled(w), QStringLiteral("0101"));  // R P C S
    w.buttons().pause->click();
    QCOMPARE(Enabled(w), QStringLiteral("0010"));  // Stop is off while paused
    w.buttons().resume->click();
    QCOMPARE(Enabled(w), QStringLiteral("0101"));
    w.buttons().stop->click();
    // Stop only asks the run to end. Until it has ended all four buttons are off, so neither a new
    // start nor a second stop can slip in.
    QCOMPARE(Enabled(w), QStringLiteral("0000"));
    // The next interpreter step ends the run.
    QTRY_COMPARE_WITH_TIMEOUT(Enabled(w), QStringLiteral("1000"), 10000);
    QCOMPARE(w.memoMessage().toPlainText(), QStringLiteral("开始\n结束"));
  }

  // Keys press their buttons only while those are enabled; the status line follows the state.
  void shortcutsFollowTheButtonsAndTheStatusLineTheRun() {
    TFormOvelSimu w;
    FinishStart(w);
    w.show();
    // Shortcuts reach only the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ClickPalette(w, 14);
    w.memoEditor().setPlainText(QStringLiteral("0 REM \"VUDORUZER\"\n10 REM \"GOTO 10\""));
    QSignalSpy pauses(w.buttons().pause, &QPushButton::clicked);
    QTest::keyClick(&w, Qt::Key_F6);
    QCOMPARE(pauses.count(), 0);
    QCOMPARE(w.statusLine().runState(), QStringLiteral("就绪"));
    // The steps build on one another, each starting from the state the last one left. F5 serves
    // both Run and Continue and clicks whichever is enabled: Run in the first row, Continue in the
    // fourth, nothing in the fifth. Shift+F5 is Stop.
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* enabled;  // R P C S afterwards
      const char* state;
    } steps[] = {{Qt::Key_F5, Qt::NoModifier, "0101", "运行中"},
                 {Qt::Key_F6, Qt::NoModifier, "0010", "已暂停"},
                 {Qt::Key_F5, Qt::ShiftModifier, "0010", "已暂停"},  // Stop is off while paused
                 {Qt::Key_F5, Qt::NoModifier, "0101", "运行中"},
                 {Qt::Key_F5, Qt::NoModifier, "0101", "运行中"},  // neither Run nor Continue
                 {Qt::Key_F5, Qt::ShiftModifier, "0000", "正在停止"}};
    for (const auto& step : steps) {
      QTest::keyClick(&w, step.key, step.modifiers);
      QCOMPARE(Enabled(w), QString::fromLatin1(step.enabled));
      w.statusLine().Refresh();
      QCOMPARE(w.statusLine().runState(), QString::fromUtf8(step.state));
    }
    // The spy was set up before the F6 pressed while idle, so a count of one means that only the
    // F6 in the second step clicked Pause.
    QCOMPARE(pauses.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Enabled(w), QStringLiteral("1000"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w.statusLine().tickRate() != QStringLiteral("0 拍/秒"), 5000);
    QCOMPARE(w.statusLine().zoom(), QStringLiteral("100 %"));
    QCOMPARE(w.buttons().run->toolTip(), QStringLiteral("运行程序 (F5)"));
    QCOMPARE(w.buttons().saveAs->toolTip(), QStringLiteral("以新文件名保存电路 (Ctrl+Shift+S)"));
  }

  void documentKeysReachTheirButtons() {
    TFormOvelSimu w;
    FinishStart(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const struct {
      QPushButton* button;
      QKeyCombination key;
    } keys[] = {{w.buttons().newProject, Qt::CTRL | Qt::Key_N},
                {w.buttons().open, Qt::CTRL | Qt::Key_O},
                {w.buttons().save, Qt::CTRL | Qt::Key_S},
                {w.buttons().saveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S}};
    for (const auto& k : keys) {
      // Disabled, a button ignores its key; enabled, the key clicks it.
      QSignalSpy clicks(k.button, &QPushButton::clicked);
      k.button->setEnabled(false);
      QTest::keyClick(&w, k.key.key(), k.key.keyboardModifiers());
      QCOMPARE(clicks.count(), 0);
      k.button->setEnabled(true);
      // Only the key's way to the button is under test here, not what the button does.
      QObject::disconnect(k.button, nullptr, &w, nullptr);
      // The spy is a receiver of its own, so cutting the button's connections to the window leaves
      // it counting.
      QTest::keyClick(&w, k.key.key(), k.key.keyboardModifiers());
      QCOMPARE(clicks.count(), 1);
    }
  }

  void printLinesAppearInTheMessagePane() {
    TFormOvelSimu w;
    FinishStart(w);
    ClickPalette(w, 14);
    w.memoEditor().setPlainText(
        QStringLiteral("0 REM \"VUDORUZER\"\n10 REM \"PRINT 7\"\n20 REM \"PRINT 8\""));
    w.buttons().run->click();
    // Four messages make a whole run: the start line, one for each PRINT and the end line. The
    // program has no loop, so it ends without Stop.
    QTRY_COMPARE_WITH_TIMEOUT(w.runControl().messages().size(), size_t(4), 10000);
    QStringList expected;
    for (const std::string& line : w.runControl().messages())
      expected << QString::fromStdString(line);
    QCOMPARE(expected.first(), QStringLiteral("开始"));
    QCOMPARE(expected.last(), QStringLiteral("结束"));
    // Only the digit is looked for, so the wording around a printed value may change without
    // breaking this test.
    QVERIFY(expected[1].contains(QLatin1Char('7')) && expected[2].contains(QLatin1Char('8')));
    QCOMPARE(w.memoMessage().toPlainText(), expected.join(QLatin1Char('\n')));
  }

  void minimisingFreezesTheProgram() {
    TFormOvelSimu w;
    FinishStart(w);
    QVERIFY(!w.minimised());
    w.setWindowState(Qt::WindowMinimized);
    // The window system may report the change of state later, hence the retry here and after
    // restoring.
    QTRY_VERIFY(w.minimised());
    QVERIFY(w.runControl().flags().Minimised);
    w.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!w.minimised());
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    // The first argument is the program's own name, as in argv, so this row passes no options at
    // all.
    QTest::newRow("nothing") << QStringList{"ovelsimu"} << true;
    QTest::newRow("everything") << QStringList{"ovelsimu", "a.dps",        "--program", "p.txt",
                                               "--run",    "--screenshot", "s.png",     "--after",
                                               "100",      "--quit-after", "200",       "--stats"}
                                << true;
    QTest::newRow("two projects") << QStringList{"ovelsimu", "a.dps", "b.dps"} << false;
    QTest::newRow("bad time") << QStringList{"ovelsimu", "--quit-after", "soon"} << false;
    QTest::newRow("negative time") << QStringList{"ovelsimu", "--after", "-5"} << false;
    QTest::newRow("unknown option") << QStringList{"ovelsimu", "--fly"} << false;
  }
  void commandLine() {
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    StartOptions o;
    QString error;
    QCOMPARE(ParseStartOptions(args, o, error), ok);
    // The parser must set an error text exactly when it fails; a message after success is as wrong
    // as a failure without one.
    QCOMPARE(error.isEmpty(), ok);
    // Only the row "everything" gets in here: "nothing" has a single argument and the others are
    // refused. A new valid row with more than two arguments would have to carry these same values.
    if (args.size() > 2 && ok) {
      // The row passes a bare "a.dps", so the parser itself must have made the path absolute.
      QVERIFY(QFileInfo(o.project).isAbsolute());
      QVERIFY(o.project.endsWith(QStringLiteral("/a.dps")));
      QVERIFY(o.program.endsWith(QStringLiteral("/p.txt")));
      QVERIFY(o.run);
      QCOMPARE(o.afterMs, 100);
      QCOMPARE(o.quitAfterMs, 200);
      QVERIFY(o.stats);
    }
  }

  void programButtonCaptionsFitTheirButtons() {
    TFormOvelSimu w;
    FinishStart(w);
    for (QPushButton* b : {w.buttons().openProgram, w.buttons().saveProgram}) {
      QStyleOptionButton option;
      option.initFrom(b);
      option.rect = b->rect();
      // The style knows how much of the button its frame and padding take, so the text is measured
      // against the area left over, not against the whole button.
      const int room =
          b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
      const QStringList lines = b->text().split(QLatin1Char('\n'));
      // Each caption is split at its line break and measured line by line, as the wider line
      // decides whether it fits.
      QCOMPARE(lines.size(), 2);
      for (const QString& line : lines)
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(line) <= room,
                 qPrintable(QStringLiteral("%1: '%2' is cut off").arg(b->objectName(), line)));
    }
  }

  void fixedDialogsHaveNoMinMaxAndOpenOverTheWindow() {
    TFormOvelSimu w;
    FinishStart(w);
    w.move(40, 30);
    for (QDialog* d :
         {static_cast<QDialog*>(&w.deleteDialog()), static_cast<QDialog*>(&w.lineStyleDialog())}) {
      // Without customising, window managers give a dialog all their buttons.
      QVERIFY(d->windowFlags() & Qt::CustomizeWindowHint);
      QVERIFY(!(d->windowFlags() & Qt::WindowMinimizeButtonHint));
      QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));
      QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
      d->show();
      QVERIFY(QTest::qWaitForWindowExposed(d));
      // Centres are rounded to whole pixels, so the two may differ by one in x and one in y, which
      // adds up to 2. Frames are included on both sides.
      QVERIFY2((d->frameGeometry().center() - w.frameGeometry().center()).manhattanLength() <= 2,
               qPrintable(d->objectName()));
      d->hide();
    }
  }

  void qtTextsFollowTheChineseInterface() {
    QString missing;
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), QStringLiteral("ovelsimu"),
                                    ovel::l10n::Language::Chinese, &missing);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // translate() returns the source text when it finds no translation, so any other result shows
    // that Qt's own texts are translated too.
    QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
  }

  void cjkTextReallyRenders() {
    // Missing glyphs all draw the same box: two different words must differ.
    auto render = [](const QString& text) {
      QImage img(80, 24, QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      QFont f(QStringLiteral("宋体"));
      // A size in pixels keeps the text within the 80 x 24 image whatever the screen's resolution.
      f.setPixelSize(16);
      p.setFont(f);
      p.setPen(Qt::black);
      p.drawText(img.rect(), Qt::AlignCenter, text);
      return img;
    };
    // QImage compares pixel by pixel. Both words have two characters, so without the glyphs both
    // would be the same two boxes and the images equal.
    QVERIFY(render(QStringLiteral("欢迎")) != render(QStringLiteral("使用")));
  }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
