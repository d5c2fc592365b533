// A seeded random session on the real main window, with real mouse, wheel and key
// events: clicks, drags and double-clicks on parts, pins and wires, the pointer resting
// on pins, context menus, Ctrl+N, Ctrl+O of an example, Ctrl+S, Ctrl+Z/Ctrl+Y, Delete,
// Ctrl+A, Esc, F5/F6/F10, Ctrl+wheel, the palette and the program pane; every dialog is
// answered at random. After every action the window must still answer and the model must
// be consistent (support/model_checks.h). Built with the address sanitizer, it also
// catches any view state that outlives the part it names.
//
// OVEL_MONKEY_SECONDS (default 20) and OVEL_MONKEY_SEED (default 22) set the length and
// the sequence; a failure names both, with the action count and the last actions.
// The ticks and timers run along, so a seed gives the same start, not always the same
// whole session.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include "edit/history.h"
#include <QWheelEvent>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <random>

#include "dialogs/line_style_dialog.h"
#include "documents/project_document.h"
#include "kinds/registry.h"
#include "schematic/canvas.h"
#include "schematic/wire_route.h"
#include "shell/main_window.h"
#include "shell/palette_widget.h"
#include "shell/recent_files.h"
#include "support/answer_watchdog.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"
#include "support/model_checks.h"
#include "support/window_test.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace ovelapp;
using namespace ovelapp::testing;
using ovel::Point;

namespace {

int Setting(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value >= 0 ? value : fallback;
}

// The offscreen platform says at every menu that it cannot raise it or grab the keyboard.
QtMessageHandler testLog = nullptr;
void WithoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  testLog(type, context, text);
}

int Seconds() {
  return Setting("OVEL_MONKEY_SECONDS", 20);
}

// Answers the document questions at random: save, discard or cancel; the open dialogs
// pick one of the projects and programs in the scratch folder (copies of the examples,
// and what was saved there), now and then none. A third of the projects opened are the
// one open already, read again.
class RandomDocumentUi : public FakeDocumentUi {
 public:
  RandomDocumentUi(std::mt19937& rng, QDir folder, const ProjectDocument& project)
      : rng_(rng), folder_(std::move(folder)), project_(project) {}

  SaveAnswer AskSave(const QString& text) override {
    prompts << text;
    const SaveAnswer choices[] = {SaveAnswer::Yes, SaveAnswer::No, SaveAnswer::No,
                                  SaveAnswer::Cancel};
    return choices[Pick(4)];
  }
  QString ChooseProjectToOpen() override {
    if (!project_.currentFile().isEmpty() && Pick(3) == 0) return project_.currentFile();
    return Existing(QStringLiteral("*.dps"));
  }
  QString ChooseProgramToOpen() override { return Existing(QStringLiteral("*.txt")); }
  QString ChooseProjectToSave() override { return Fresh(QStringLiteral("saved-%1.dps")); }
  QString ChooseProgramToSave(const QString& proposed) override {
    proposedPrograms << proposed;
    return Fresh(QStringLiteral("saved-%1.txt"));
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  QString Existing(const QString& pattern) {
    const QStringList files = folder_.entryList({pattern}, QDir::Files, QDir::Name);
    if (files.isEmpty() || Pick(8) == 0) return {};
    return folder_.filePath(files[Pick(static_cast<int>(files.size()))]);
  }
  QString Fresh(const QString& pattern) {
    if (Pick(8) == 0) return {};
    return folder_.filePath(pattern.arg(Pick(3)));
  }

  std::mt19937& rng_;
  QDir folder_;
  const ProjectDocument& project_;
};

}  // namespace

class MonkeyTest : public WindowTest {
  Q_OBJECT

  struct Action {
    const char* name;
    int weight;
    std::function<void()> act;
  };

  std::mt19937 rng_;
  std::deque<QString> log_;  // the last actions, for the failure message
  unsigned seed_ = 0;
  int done_ = 0;
  QString actionFault_;  // what an action found wrong by itself

  int Pick(int n) { return std::uniform_int_distribution<int>(0, std::max(1, n) - 1)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void Note(const QString& what) {
    log_.push_back(QStringLiteral("#%1 %2").arg(done_).arg(what));
    if (log_.size() > 40) log_.pop_front();
  }
  static QString At(Point p) { return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y); }

  // ---- where to act: points of the visible canvas ----------------------------------

  QRect Visible() {
    const QSize v = canvas().viewport()->size();
    const Point a = canvas().ToCanvas({0, 0});
    const Point b = canvas().ToCanvas({v.width() - 1, v.height() - 1});
    return QRect(QPoint(a.x, a.y), QPoint(b.x, b.y));
  }
  bool InView(Point p) { return Visible().contains(p.x, p.y); }
  Point Anywhere() {
    const QRect r = Visible();
    return {Between(r.left(), r.right()), Between(r.top(), r.bottom())};
  }
  std::optional<Point> SomePin() {
    for (int tries = 0; tries < 6 && circuit().size() > 0; ++tries) {
      const ovel::Component& c = circuit().at(static_cast<size_t>(Pick(int(circuit().size()))));
      if (c.pinCount() == 0) continue;
      const Point p = ovel::PinPoint(c, Pick(c.pinCount()));
      if (InView(p)) return p;
    }
    return std::nullopt;
  }
  std::optional<Point> SomeBody() {
    for (int tries = 0; tries < 6 && circuit().size() > 0; ++tries) {
      const ovel::Component& c = circuit().at(static_cast<size_t>(Pick(int(circuit().size()))));
      const Point p{c.x + Pick(c.bodyWidth), c.y + Pick(c.bodyHeight)};
      if (InView(p)) return p;
    }
    return std::nullopt;
  }
  std::optional<Point> SomeWire() {
    const auto& wires = circuit().wires();
    if (wires.empty()) return std::nullopt;
    const ovel::Wire& w = wires[static_cast<size_t>(Pick(int(wires.size())))];
    const std::vector<Point> anchors = WireAnchors(w);
    if (anchors.size() < 2) return std::nullopt;
    const size_t i = static_cast<size_t>(Pick(int(anchors.size()) - 1));
    const Point mid{(anchors[i].x + anchors[i + 1].x) / 2, (anchors[i].y + anchors[i + 1].y) / 2};
    // A bend point now and then: pressing one drags it.
    const Point p = Pick(3) == 0 && !w.bends.empty()
                        ? w.bends[static_cast<size_t>(Pick(int(w.bends.size())))]
                        : mid;
    if (InView(p)) return p;
    return std::nullopt;
  }
  // Mostly something under the pointer: a pin, a body or a wire.
  Point Target() {
    std::optional<Point> p;
    switch (Pick(5)) {
      case 0:
        p = SomePin();
        break;
      case 1:
      case 2:
        p = SomeBody();
        break;
      case 3:
        p = SomeWire();
        break;
      default:
        break;
    }
    return p.value_or(Anywhere());
  }

  // ---- real events ------------------------------------------------------------------

  void EnsureActive() {
    // A window that does not come back shows up in the next check; keys go to it anyway.
    (void)Reactivate(*window_);
  }
  // Keys go where the canvas has them; window shortcuts reach it through the shortcut map.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    EnsureActive();
    QTest::keyClick(&canvas(), key, mods);
  }
  void Wheel(Point at, int notches, Qt::KeyboardModifiers mods) {
    QWidget* vp = canvas().viewport();
    const QPointF local = canvas().ToClient(at);
    QWheelEvent e(local, vp->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &e);
  }
  // A right press brings the context menu (as on X11: on the press).
  void RightClick(QWidget& target, QPoint local) {
    QTest::mousePress(&target, Qt::RightButton, Qt::NoModifier, local);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, local, target.mapToGlobal(local));
    QApplication::sendEvent(&target, &menu);
    QTest::mouseRelease(&target, Qt::RightButton, Qt::NoModifier, local);
  }

  // A menu that is open takes the next action: one of its entries, or Esc.
  void AnswerPopup(QMenu& menu) {
    // Examples come from copies (Ctrl+O): one opened from this menu is the build tree's own
    // file, which Ctrl+S would then write over.
    auto isExamples = [](const QAction* a) {
      return a->menu() && a->menu()->objectName() == QLatin1String("ExamplesMenu");
    };
    QList<QAction*> entries;
    for (QAction* a : menu.actions())
      if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !isExamples(a)) entries << a;
    if (entries.isEmpty() || Pick(4) == 0) {
      Note(QStringLiteral("Esc in menu %1").arg(menu.objectName()));
      QTest::keyClick(&menu, Qt::Key_Escape);
      return;
    }
    QAction* a = entries[Pick(int(entries.size()))];
    Note(QStringLiteral("menu %1: %2").arg(menu.objectName(), a->text()));
    const QPoint at = menu.actionGeometry(a).center();
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, at);
  }

  // Any modal dialog is answered as soon as it is up, from inside its own event loop.
  void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* line = qobject_cast<LineStyleDialog*>(modal)) line->radio(Pick(3))->click();
    const QList<QAbstractButton*> buttons =
        modal->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^Button\\d$")));
    if (!buttons.isEmpty() && Pick(5) != 0) {
      QAbstractButton* b = buttons[Pick(int(buttons.size()))];
      Note(QStringLiteral("dialog %1: %2").arg(modal->objectName(), b->objectName()));
      b->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      Note(QStringLiteral("dialog %1 dismissed").arg(modal->objectName()));
      dialog->reject();
    } else {
      modal->close();
    }
  }

  std::vector<Action> Actions() {
    return {
        {"pointer onto a pin", 14,
         [this] {
           if (const auto p = SomePin()) PointerTo(QStringLiteral("pointer onto pin "), *p);
         }},
        {"pointer anywhere", 4, [this] { PointerTo(QStringLiteral("pointer to "), Anywhere()); }},
        {"click", 14,
         [this] {
           ClickAt(QStringLiteral("click "), Pick(2) ? SomePin().value_or(Target()) : Target());
         }},
        {"Ctrl+click", 3,
         [this] { ClickAt(QStringLiteral("Ctrl+click "), Target(), Qt::ControlModifier); }},
        {"drag", 10,
         [this] {
           const Point from = Target(), to = Pick(3) ? Anywhere() : Target();
           Note(QStringLiteral("drag %1 to %2").arg(At(from), At(to)));
           Drag(canvas(), from, to);
         }},
        {"key during a drag", 2,
         [this] {
           // Keys that replace or change the circuit while the button is still down.
           const Point from = Target(), to = Anywhere();
           const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
               {Qt::Key_O, Qt::ControlModifier}, {Qt::Key_N, Qt::ControlModifier},
               {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
               {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_A, Qt::ControlModifier}};
           const auto [key, mods] = keys[Pick(6)];
           Note(QStringLiteral("drag %1 to %2 with key %3 midway")
                    .arg(At(from), At(to), QKeySequence(QKeyCombination(mods, key)).toString()));
           const ovel::Circuit* before = &circuit();
           Press(canvas(), from);
           Move(canvas(), {(from.x + to.x) / 2, (from.y + to.y) / 2});
           Key(key, mods);
           Move(canvas(), to);
           Release(canvas(), to);
           // A circuit opened or begun afresh starts with an empty history: the end of a
           // drag begun on the one before is no step of it.
           if (&circuit() != before && window_->project().history().count() != 0)
             actionFault_ = QStringLiteral("a drag begun on the replaced circuit left %1 steps")
                                .arg(window_->project().history().count());
         }},
        {"double-click", 3,
         [this] {
           const Point p = Pick(2) ? SomeWire().value_or(Target()) : Target();
           Note(QStringLiteral("double-click ") + At(p));
           DoubleClick(canvas(), p);
         }},
        {"right click", 3,
         [this] {
           if (Pick(5) == 0) {
             Note(QStringLiteral("right click on 打开"));
             QPushButton* open = window_->buttons().open;
             RightClick(*open, open->rect().center());
             return;
           }
           const Point p = Target();
           Note(QStringLiteral("right click ") + At(p));
           RightClick(*canvas().viewport(), canvas().ToClient(p));
         }},
        {"palette", 7,
         [this] {
           const ovel::PaletteItem& item =
               ovel::Palette()[static_cast<size_t>(Pick(ovel::SlotCount()))];
           Note(QStringLiteral("palette item %1").arg(item.item));
           if (QToolButton* b = window_->palette().itemButton(item.item))
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"Ctrl+wheel", 3,
         [this] {
           const int notches = Pick(2) ? 1 : -1;
           Note(QStringLiteral("Ctrl+wheel %1").arg(notches));
           Wheel(Anywhere(), notches, Pick(4) ? Qt::ControlModifier : Qt::NoModifier);
         }},
        {"Ctrl+Z", 6, [this] { KeyAction(Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Y", 4, [this] { KeyAction(Qt::Key_Y, Qt::ControlModifier); }},
        {"Delete", 4, [this] { KeyAction(Qt::Key_Delete); }},
        {"Ctrl+A", 3, [this] { KeyAction(Qt::Key_A, Qt::ControlModifier); }},
        {"Esc", 3, [this] { KeyAction(Qt::Key_Escape); }},
        {"Ctrl+N", 2, [this] { KeyAction(Qt::Key_N, Qt::ControlModifier); }},
        {"Ctrl+O", 2, [this] { KeyAction(Qt::Key_O, Qt::ControlModifier); }},
        {"Ctrl+S", 1, [this] { KeyAction(Qt::Key_S, Qt::ControlModifier); }},
        {"F5", 3, [this] { KeyAction(Qt::Key_F5); }},
        {"F6", 1, [this] { KeyAction(Qt::Key_F6); }},
        {"Shift+F5", 1, [this] { KeyAction(Qt::Key_F5, Qt::ShiftModifier); }},
        {"F10", 2, [this] { KeyAction(Qt::Key_F10); }},
        {"Home", 1, [this] { KeyAction(Qt::Key_Home); }},
        {"Ctrl+0", 1, [this] { KeyAction(Qt::Key_0, Qt::ControlModifier); }},
        {"program button", 1,
         [this] {
           QPushButton* b =
               Pick(3) ? window_->buttons().openProgram : window_->buttons().saveProgram;
           Note(QStringLiteral("button ") + b->objectName());
           QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"typing", 1,
         [this] {
           const char* lines[] = {"0 REM \"VUDORUZER\"", "10 REM \"DDRB 255\"",
                                  "20 REM \"PORTB 85\"", "30 REM \"GOTO 10\"", "PRINT 1/0"};
           const QString line = QString::fromUtf8(lines[Pick(5)]);
           Note(QStringLiteral("typing ") + line);
           QTest::keyClicks(&window_->memoEditor(), line);
           QTest::keyClick(&window_->memoEditor(), Qt::Key_Return);
         }},
        {"wait", 2,
         [this] {
           const int ms = Between(5, 80);
           Note(QStringLiteral("wait %1 ms").arg(ms));
           QTest::qWait(ms);
         }},
    };
  }

  void PointerTo(const QString& what, Point p) {
    Note(what + At(p));
    Move(canvas(), p, Qt::NoButton);
  }
  void ClickAt(const QString& what, Point p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Note(what + At(p));
    Click(canvas(), p, mods);
  }
  void KeyAction(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Note(QStringLiteral("key ") + QKeySequence(QKeyCombination(mods, key)).toString());
    Key(key, mods);
  }

  // The window answers a queued call within the limit.
  bool Answers() {
    bool answered = false;
    QTimer::singleShot(0, window_.get(), [&answered] { answered = true; });
    QElapsedTimer waited;
    waited.start();
    while (!answered && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return answered;
  }

  // A sanitizer ends the process at its finding: the actions that led there are printed
  // first.
  static inline MonkeyTest* running_ = nullptr;
  static void PrintLastActions() {
    if (!running_) return;
    const QString report = running_->Report(QStringLiteral("sanitizer finding"));
    std::fprintf(stderr, "%s\n", qPrintable(report));
  }

  QString Report(const QString& fault) {
    QString s = QStringLiteral("%1\nafter %2 actions, seed %3 (OVEL_MONKEY_SEED); last actions:")
                    .arg(fault)
                    .arg(done_)
                    .arg(seed_);
    for (const QString& line : log_) s += QLatin1Char('\n') + line;
    return s;
  }

 private slots:
  void randomSessionKeepsAnsweringAndTheModelConsistent() {
    seed_ = static_cast<unsigned>(Setting("OVEL_MONKEY_SEED", 22));
    rng_.seed(seed_);
    const int seconds = Seconds();

    // Copies of the examples: saving over an opened one must not touch the originals.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir examples(QStringLiteral(OVEL_SOURCE_DIR "/examples"));
    for (const QString& f :
         examples.entryList({QStringLiteral("*.dps"), QStringLiteral("*.txt")}, QDir::Files))
      QVERIFY(QFile::copy(examples.filePath(f), scratch.filePath(f)));
    RandomDocumentUi ui(rng_, QDir(scratch.path()), window_->project());
    // Every file the recent-files menu offers is one of this session's.
    RecentFiles(ProgramSettings()).Clear();
    window_->SetDocumentUi(ui);

    testLog = qInstallMessageHandler(WithoutPlatformNotes);
    struct RestoreLog {
      ~RestoreLog() { qInstallMessageHandler(testLog); }
    } restoreLog;
    QTimer modals;
    modals.setInterval(5);
    connect(&modals, &QTimer::timeout, this, [this] { AnswerModal(); });
    modals.start();

    const std::vector<Action> actions = Actions();
    std::vector<int> weights;
    for (const Action& a : actions) weights.push_back(a.weight);
    std::discrete_distribution<size_t> choose(weights.begin(), weights.end());
    std::vector<int> counts(actions.size(), 0);

    struct Current {  // named to the sanitizer's death callback while the session runs
      explicit Current(MonkeyTest* test) { running_ = test; }
      ~Current() { running_ = nullptr; }
    } current(this);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&MonkeyTest::PrintLastActions);
#endif
    AnswerWatchdog watchdog(std::chrono::seconds(60));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        watchdog.Step("a menu entry");
        AnswerPopup(*menu);
      } else {
        const size_t i = choose(rng_);
        watchdog.Step(actions[i].name);
        actions[i].act();
        ++counts[i];
      }
      ++done_;
      watchdog.Step("the check after the action");
      if (!Answers()) QFAIL(qPrintable(Report(QStringLiteral("the window stopped answering"))));
      if (!actionFault_.isEmpty()) QFAIL(qPrintable(Report(actionFault_)));
      if (const QString fault = ModelFault(*window_); !fault.isEmpty())
        QFAIL(qPrintable(Report(fault)));
      if (!ui.errors.isEmpty()) QFAIL(qPrintable(Report(ui.errors.join(QLatin1Char('\n')))));
    }
    modals.stop();
    // Whatever is still open goes before the window does.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();

    const double elapsed = static_cast<double>(clock.elapsed()) / 1000.0;
    QString mix;
    for (size_t i = 0; i < actions.size(); ++i)
      mix += QStringLiteral(" %1 %2,").arg(QString::fromLatin1(actions[i].name)).arg(counts[i]);
    mix.chop(1);
    qInfo("monkey: seed %u, %d actions in %.1f s (%.1f per second);%s", seed_, done_, elapsed,
          done_ / elapsed, qPrintable(mix));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A long session outlasts the test runner's own limit of five minutes per function.
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((Seconds() + 300) * 1000));
  MonkeyTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "monkey_test.moc"
