#include "monitor/rewind_controls.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <algorithm>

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

RewindControls::RewindControls(QWidget& row, QWidget& window, ovel::Session& session,
                               RunPanel& pane)
    : QObject(&window), row_(row), window_(window), session_(session), pane_(pane) {
  stepBack_ = new QPushButton(Tr(kStepBackCaption), &row);
  stepBack_->setObjectName(QStringLiteral("ButtonStepBack"));
  const QKeySequence key(kStepBackKey);
  stepBack_->setToolTip(Tr(kStepBackTip).arg(key.toString(QKeySequence::NativeText)));
  // Wide enough for its caption in either language, shown or not.
  stepBack_->setFixedWidth(stepBack_->sizeHint().width());
  connect(stepBack_, &QPushButton::clicked, this, &RewindControls::StepBack);
  auto* shortcut = new QShortcut(key, &window);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, &RewindControls::StepBack);

  timeline_ = new QSlider(Qt::Horizontal, &row);
  timeline_->setObjectName(QStringLiteral("Timeline"));
  timeline_->setToolTip(Tr(kTimelineTip));
  timeline_->setMinimumWidth(80);
  timeline_->setSingleStep(1);
  connect(timeline_, &QSlider::valueChanged, this, [this](int position) {
    if (!updating_) GoTo(TickAt(position));
  });

  label_ = new QLabel(&row);
  label_->setObjectName(QStringLiteral("TimelineTick"));
  auto* layout = new QHBoxLayout(&row);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->addWidget(stepBack_);
  layout->addWidget(timeline_, 1);
  layout->addWidget(label_);
  Refresh();
}

// Being at the tick already counts as success, but nothing is paused or announced.
bool RewindControls::GoTo(uint64_t tick) {
  if (tick == session_.sim.ticks) return true;
  std::string error;
  if (!session_.GoTo(tick, error)) return false;
  Moved();
  return true;
}

bool RewindControls::StepBack() {
  // The running check comes first, so a running session is never asked to step back.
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

namespace {
// Positions the slider offers at most (well inside int).
constexpr uint64_t kMaxPositions = uint64_t{1} << 30;
}  // namespace

uint64_t RewindControls::Scale() const {
  const ovel::History& h = session_.history;
  const uint64_t span = h.last() > h.first() ? h.last() - h.first() : 0;
  return span / kMaxPositions + 1;
}

uint64_t RewindControls::TickAt(int position) const {
  const ovel::History& h = session_.history;
  const uint64_t tick = h.first() + static_cast<uint64_t>(std::max(position, 0)) * Scale();
  return std::min(tick, h.last());
}

int RewindControls::PositionOf(uint64_t tick) const {
  const ovel::History& h = session_.history;
  if (tick <= h.first()) return 0;
  // The last moment has a position of its own even where the steps do not divide the span.
  const uint64_t scale = Scale();
  const uint64_t offset = std::min(tick, h.last()) - h.first();
  return static_cast<int>((offset + scale - 1) / scale);
}

bool RewindControls::HoldsTicks() const {
  return session_.HoldsTicks();
}

void RewindControls::Refresh() {
  const ovel::History& h = session_.history;
  const bool paused = session_.run.state() == ovel::RunState::Paused;
  const bool shown = (paused || HoldsTicks()) && !h.empty() && h.last() > h.first();
  if (shown) {
    updating_ = true;
    const int end = PositionOf(h.last());
    timeline_->setRange(0, end);
    timeline_->setPageStep(std::max(1, end / 20));
    timeline_->setValue(PositionOf(session_.sim.ticks));
    updating_ = false;
    label_->setText(Tr(kTickText).arg(session_.sim.ticks));
    stepBack_->setEnabled(session_.sim.ticks > h.first());
  }
  row_.setVisible(shown);
}

}  // namespace ovelapp
