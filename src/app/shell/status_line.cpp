/*
 * Fills the status bar's labels from two directions. Hints, unsaved marks, zoom and pointer
 * position are pushed in through setters, which Follow connects to the canvas's signals. The run
 * state and the tick rate are polled by a timer through Refresh, which works out the rate from the
 * ticks and the time since its previous call. The tick count and the clock therefore have to be
 * set before the first Refresh.
 */
#include "shell/status_line.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "schematic/canvas.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

constexpr int kRefreshMs = 500;

// Gives the untranslated source text, which callers pass through Tr(). The empty string after the
// switch is reached only by a value outside the four states.
const char* RunStateText(ovel::RunState state) {
  switch (state) {
    case ovel::RunState::Idle:
      return QT_TRANSLATE_NOOP("ovelapp", "就绪");
    case ovel::RunState::Running:
      return QT_TRANSLATE_NOOP("ovelapp", "运行中");
    case ovel::RunState::Paused:
      return QT_TRANSLATE_NOOP("ovelapp", "已暂停");
    case ovel::RunState::Stopping:
      return QT_TRANSLATE_NOOP("ovelapp", "正在停止");
  }
  return "";
}

}  // namespace

StatusLine::StatusLine(const ovel::RunControl& run, const TimeMeter& ticks, QWidget* parent)
    : QStatusBar(parent), run_(run), ticks_(ticks) {
  setObjectName(QStringLiteral("StatusLine"));
  setSizeGripEnabled(false);
  // The one section that is not permanent: it stands at the left and stretches over the room the
  // others leave.
  hint_ = AddSection(QStringLiteral("StatusHint"), false);
  unsaved_ = AddSection(QStringLiteral("StatusUnsaved"), true);
  state_ = AddSection(QStringLiteral("StatusRunState"), true);
  // Hides the still empty section from the start.
  ShowUnsaved();
  rate_ = AddSection(QStringLiteral("StatusTickRate"), true);
  zoom_ = AddSection(QStringLiteral("StatusZoom"), true);
  position_ = AddSection(QStringLiteral("StatusPosition"), true);
  // Sections whose text changes with the run, the zoom and the pointer keep the width of
  // their widest text, so that the sections beside them do not move.
  const QFontMetrics metrics(font());
  // Sets a minimum, not a fixed width, so a longer text can still widen its label. A widest text
  // of 60 pixels in a label with margin 0 reserves 64.
  auto reserve = [&](QLabel* label, const QStringList& widest) {
    int width = 0;
    for (const QString& text : widest) width = std::max(width, metrics.horizontalAdvance(text));
    label->setMinimumWidth(width + 2 * label->margin() + 4);
  };
  QStringList states;
  for (auto state : {ovel::RunState::Idle, ovel::RunState::Running, ovel::RunState::Paused,
                     ovel::RunState::Stopping})
    states << Tr(RunStateText(state));
  reserve(state_, states);
  reserve(rate_, {Tr(QT_TRANSLATE_NOOP("ovelapp", "%1 拍/秒")).arg(88888888)});
  reserve(zoom_, {QStringLiteral("8888 %")});
  reserve(position_, {QStringLiteral("-8888, -8888")});
  SetZoom(1.0);
  // Refresh restarts this clock, which must be running by then. Starting from the present count
  // keeps ticks made before this line existed out of the first rate.
  clock_.start();
  countedTicks_ = ticks_.count();
  Refresh();
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &StatusLine::Refresh);
  refresh_.start();
}

QLabel* StatusLine::AddSection(const QString& objectName, bool permanent) {
  auto* label = new QLabel(this);
  label->setObjectName(objectName);
  if (permanent)
    addPermanentWidget(label);
  else
    addWidget(label, 1);
  return label;
}

void StatusLine::SetHint(const QString& hint) {
  hint_->setText(hint);
}

void StatusLine::ShowCircuitUnsaved(bool unsaved) {
  circuitUnsaved_ = unsaved;
  ShowUnsaved();
}

void StatusLine::ShowProgramUnsaved(bool unsaved) {
  programUnsaved_ = unsaved;
  ShowUnsaved();
}

// Combines the two flags into one text, so either can change without losing the other. With
// neither set the section is hidden and takes no room.
void StatusLine::ShowUnsaved() {
  const char* text = "";
  if (circuitUnsaved_ && programUnsaved_)
    text = QT_TRANSLATE_NOOP("ovelapp", "电路和程序未保存");
  else if (circuitUnsaved_)
    text = QT_TRANSLATE_NOOP("ovelapp", "电路未保存");
  else if (programUnsaved_)
    text = QT_TRANSLATE_NOOP("ovelapp", "程序未保存");
  unsaved_->setText(*text ? Tr(text) : QString());
  unsaved_->setVisible(*text != '\0');
}

void StatusLine::SetZoom(double factor) {
  // Rounded to whole percent: a factor of 0.666 shows as 67 %.
  zoom_->setText(QStringLiteral("%1 %").arg(std::lround(factor * 100.0)));
}

void StatusLine::SetCursorPosition(QPoint canvasPos) {
  position_->setText(QStringLiteral("%1, %2").arg(canvasPos.x()).arg(canvasPos.y()));
}

void StatusLine::ClearCursorPosition() {
  position_->clear();
}

void StatusLine::Follow(SchematicCanvas& canvas) {
  connect(&canvas, &SchematicCanvas::zoomChanged, this, &StatusLine::SetZoom);
  connect(&canvas, &SchematicCanvas::cursorMoved, this, &StatusLine::SetCursorPosition);
  connect(&canvas, &SchematicCanvas::hintChanged, this, &StatusLine::SetHint);
  // The signal reports later changes only, so the present zoom is fetched once here.
  SetZoom(canvas.zoom());
  canvasViewport_ = canvas.viewport();
  // The canvas's mouse events arrive at its viewport, so that is where the pointer's leaving is
  // seen.
  canvasViewport_->installEventFilter(this);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and still goes on to the viewport. Before Follow the pointer is
  // null and matches nothing.
  if (watched == canvasViewport_ && event->type() == QEvent::Leave) ClearCursorPosition();
  return QStatusBar::eventFilter(watched, event);
}

void StatusLine::Refresh() {
  state_->setText(Tr(RunStateText(run_.state())));
  // Reads the elapsed time and starts the next interval in one step, so no time is lost between
  // refreshes. The real interval is used because the timer may fire late.
  const int64_t elapsedMs = clock_.restart();
  const int64_t ticks = ticks_.count() - countedTicks_;
  countedTicks_ = ticks_.count();
  // The meter is reset when the calibration ends; a count that went back starts again.
  const int64_t perSecond = elapsedMs > 0 && ticks >= 0 ? ticks * 1000 / elapsedMs : 0;
  rate_->setText(Tr(QT_TRANSLATE_NOOP("ovelapp", "%1 拍/秒")).arg(perSecond));
}

}  // namespace ovelapp
