/*
 * Builds the widgets for stepping, pacing and watching a run, and turns their use into calls on
 * run control and the tick source. Both kinds of step meet in one request, which hands over the
 * pane's current text, runs a tick at once and then refreshes the views. That refresh emits a
 * signal which decides whether the step button is enabled. The monitor's place is worked out once,
 * at its first opening, unless a place was given before.
 */
#include "monitor/watch_controls.h"

#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "monitor/monitor_panel.h"
#include "monitor/run_watch.h"
#include "program/program_editor.h"
#include "shell/texts.h"
#include "shell/tick_source.h"
#include "sim/tick_pacer.h"

namespace ovelapp {
namespace {

constexpr const char* kStepCaption = QT_TRANSLATE_NOOP("ovelapp", "单步");
// %1 takes the line-step key and %2 the tick-step key, so the tip follows the key constants.
constexpr const char* kStepTip =
    QT_TRANSLATE_NOOP("ovelapp", "单步执行一行, WAIT 等持续语句一并执行完 (%1); 只前进一拍: %2");
constexpr const char* kSpeedTip = QT_TRANSLATE_NOOP("ovelapp", "运行速度: 校准节拍的倍数");
constexpr const char* kMaxSpeedLabel = QT_TRANSLATE_NOOP("ovelapp", "最快");
constexpr const char* kMonitorCaption = QT_TRANSLATE_NOOP("ovelapp", "监视");
constexpr const char* kMonitorTip = QT_TRANSLATE_NOOP("ovelapp", "显示变量、当前行和引脚");

}  // namespace

WatchControls::WatchControls(QWidget& toolbar, Places places, QWidget& window,
                             ovel::RunControl& run, const ovel::Simulator& sim, TickSource& ticks,
                             ProgramEditor& editor)
    : QObject(&window), run_(run), ticks_(ticks), editor_(editor) {
  step_ = new QPushButton(Tr(kStepCaption), &toolbar);
  step_->setObjectName(QStringLiteral("ButtonStep"));
  step_->setGeometry(places.step, 2, 46, 46);
  connect(step_, &QPushButton::clicked, this, &WatchControls::Step);
  const QKeySequence lineKey(kLineStepKey), tickKey(kTickStepKey);
  step_->setToolTip(Tr(kStepTip).arg(lineKey.toString(QKeySequence::NativeText),
                                     tickKey.toString(QKeySequence::NativeText)));
  for (auto [key, slot] :
       {std::pair{lineKey, &WatchControls::Step}, std::pair{tickKey, &WatchControls::StepTick}}) {
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
  }

  speed_ = new QComboBox(&toolbar);
  speed_->setObjectName(QStringLiteral("SpeedBox"));
  speed_->setToolTip(Tr(kSpeedTip));
  // The factor travels as item data, which the lookups and the tick source use; the label is for
  // display.
  for (const ovel::SpeedChoice& c : ovel::kSpeedChoices)
    speed_->addItem(c.factor == ovel::kMaxSpeed ? Tr(kMaxSpeedLabel) : QString::fromLatin1(c.label),
                    c.factor);
  // Chosen before the signal is connected below, so building the box does not call the tick
  // source.
  speed_->setCurrentIndex(speed_->findData(1.0));
  speed_->setGeometry(places.speed, 13, 66, 24);
  connect(speed_, &QComboBox::currentIndexChanged, this,
          [this](int i) { ticks_.SetSpeed(speed_->itemData(i).toDouble()); });

  monitorButton_ = new QPushButton(Tr(kMonitorCaption), &toolbar);
  monitorButton_->setObjectName(QStringLiteral("ButtonMonitor"));
  monitorButton_->setToolTip(Tr(kMonitorTip));
  monitorButton_->setGeometry(places.monitor, 2, 46, 46);
  monitor_ = new MonitorPanel(&window);
  connect(monitorButton_, &QPushButton::clicked, this, &WatchControls::ShowMonitor);

  // Takes the monitor built above, so it must come after it.
  watch_ = new RunWatch(run, sim, editor, *monitor_, this);
  // Step is offered before a run and while paused; the frame refresh keeps it in step
  // with the run buttons.
  connect(watch_, &RunWatch::refreshed, this, [this] { step_->setEnabled(run_.buttons().step()); });
  // The signal comes with the next refresh; this sets the button until then.
  step_->setEnabled(run_.buttons().step());
}

// The names cross: a line step is RunControl::Next, while RunControl::Step is the single tick of
// StepTick.
void WatchControls::Step() {
  Request(&ovel::RunControl::Next);
}

void WatchControls::StepTick() {
  Request(&ovel::RunControl::Step);
}

void WatchControls::Request(ovel::RunRefusal (ovel::RunControl::*step)(std::string_view)) {
  // A refusal ends the request with no tick and no refresh.
  if ((run_.*step)(editor_.toPlainText().toStdString()) != ovel::RunRefusal::None) return;
  // The first tick now; a lasting statement goes on at the chosen speed, so it can be watched.
  ticks_.TickNow();
  watch_->Refresh();
}

// The box signals only when its index changes, so the direct call at the end covers a factor that
// is already selected. A factor with no item, say 3 when the list lacks it, is appended with the
// label "3" and then selected.
void WatchControls::SetSpeed(double factor) {
  int i = speed_->findData(factor);
  if (i < 0) {
    speed_->addItem(QString::number(factor), factor);
    i = speed_->count() - 1;
  }
  speed_->setCurrentIndex(i);
  ticks_.SetSpeed(factor);
}

// Setting placed_ makes ShowMonitor keep this geometry instead of working out its own.
void WatchControls::PlaceMonitor(const QRect& geometry) {
  monitor_->setGeometry(geometry);
  placed_ = true;
}

void WatchControls::ShowMonitor() {
  if (!placed_) {
    // First opened beside the window, not over the program: at its right where the screen
    // has room, else at its left, else as far right as the screen allows.
    placed_ = true;
    const QWidget* window = monitor_->parentWidget();
    const QRect frame = window->frameGeometry();
    const int width = monitor_->frameGeometry().width();
    QPoint at = frame.topRight() + QPoint(4, 0);
    if (const QScreen* screen = window->screen()) {
      const QRect room = screen->availableGeometry();
      // With a window over columns 100 to 899 and a monitor 300 wide, the right side needs 903 to
      // 1202. If the room is 0 to 1100 that fails, the left side would start at -204, and so the
      // monitor starts at 801 and ends at 1100.
      if (at.x() + width - 1 > room.right())
        at.setX(frame.left() - 4 - width >= room.left() ? frame.left() - 4 - width
                                                        : room.right() - width + 1);
      at.setY(std::max(at.y(), room.top()));
    }
    monitor_->move(at);
  }
  monitor_->show();
  monitor_->raise();
  // Comes after show(), because RunWatch fills the monitor only while it is visible.
  watch_->Refresh();
}

}  // namespace ovelapp
