#include "monitor/rewind_controls.h"

#include <QShortcut>

#include "shell/texts.h"

namespace ovelapp {
namespace {

constexpr const char* kStepBackCaption = QT_TRANSLATE_NOOP("ovelapp", "后退");
constexpr const char* kStepBackTip =
    QT_TRANSLATE_NOOP("ovelapp", "后退一步: 回到上一行执行之前 (%1)");
constexpr const char* kTimelineTip = QT_TRANSLATE_NOOP(
    "ovelapp", "拖动查看运行中的任一时刻; 继续或单步从所示时刻运行下去, 之后的记录作废");
constexpr const char* kTickText = QT_TRANSLATE_NOOP("ovelapp", "第 %1 拍");

}  // namespace

RewindControls::RewindControls(QStatusBar& status, QWidget& window, ovel::Session& session,
                               RunPanel& pane)
    : QObject(&window), window_(window), session_(session), pane_(pane) {
  stepBack_ = new QPushButton(Tr(kStepBackCaption), &status);
  stepBack_->setObjectName(QStringLiteral("ButtonStepBack"));
  const QKeySequence key(kStepBackKey);
  stepBack_->setToolTip(Tr(kStepBackTip).arg(key.toString(QKeySequence::NativeText)));
  // Wide enough for its caption in either language, shown or not.
  stepBack_->setFixedWidth(stepBack_->sizeHint().width());
  connect(stepBack_, &QPushButton::clicked, this, &RewindControls::StepBack);
  auto* shortcut = new QShortcut(key, &window);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, &RewindControls::StepBack);

  timeline_ = new QSlider(Qt::Horizontal, &status);
  timeline_->setObjectName(QStringLiteral("Timeline"));
  timeline_->setToolTip(Tr(kTimelineTip));
  timeline_->setMinimumWidth(160);
  timeline_->setSingleStep(1);
  connect(timeline_, &QSlider::valueChanged, this, [this](int tick) {
    if (!updating_) GoTo(static_cast<uint64_t>(tick));
  });

  label_ = new QLabel(&status);
  label_->setObjectName(QStringLiteral("TimelineTick"));
  status.addPermanentWidget(stepBack_);
  status.addPermanentWidget(timeline_);
  status.addPermanentWidget(label_);
  Refresh();
}

bool RewindControls::GoTo(uint64_t tick) {
  if (tick == session_.sim.ticks) return true;
  std::string error;
  if (!session_.GoTo(tick, error)) return false;
  Moved();
  return true;
}

bool RewindControls::StepBack() {
  if (session_.run.state() == ovel::RunState::Running || !session_.StepBack()) return false;
  Moved();
  return true;
}

void RewindControls::Moved() {
  // A moment of a run that was going on then is looked at paused: the ticks wait for
  // Continue or Step, which run on from it.
  session_.run.Pause();
  // A moment recorded while the window was minimised is looked at in a window that is not.
  if (!window_.isMinimized()) session_.run.Restore();
  pane_.ShowMessages();
  Refresh();
  emit moved();
}

bool RewindControls::HoldsTicks() const {
  const ovel::RunControl& run = session_.run;
  // A run going on, a requested step and a Stop (which ends the run at the next tick) all
  // need the ticks; Stop pressed right after Continue from a past moment would else wait for
  // ever, with every run button off.
  const ovel::RunState state = run.state();
  return session_.sim.ticks < session_.history.last() && state != ovel::RunState::Running &&
         state != ovel::RunState::Stopping && !run.flags().StepPending();
}

void RewindControls::Refresh() {
  const ovel::History& h = session_.history;
  const bool paused = session_.run.state() == ovel::RunState::Paused;
  const bool shown = (paused || HoldsTicks()) && !h.empty() && h.last() > h.first();
  if (shown) {
    updating_ = true;
    // The slider counts in int: a very long history shows its latest 2^31 ticks' worth.
    timeline_->setRange(static_cast<int>(h.first()), static_cast<int>(h.last()));
    timeline_->setPageStep(std::max(1, static_cast<int>((h.last() - h.first()) / 20)));
    timeline_->setValue(static_cast<int>(session_.sim.ticks));
    updating_ = false;
    label_->setText(Tr(kTickText).arg(session_.sim.ticks));
    stepBack_->setEnabled(session_.sim.ticks > h.first());
  }
  timeline_->setVisible(shown);
  label_->setVisible(shown);
  stepBack_->setVisible(shown);
}

}  // namespace ovelapp
