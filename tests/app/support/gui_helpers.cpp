/*
 * Drives the main window from tests by delivering mouse events straight to the canvas viewport and
 * by answering modal dialogs from a timer. Clicks and drags are built from Press, Move and
 * Release, which all go through Send. Press and Release share one record of held buttons, so a
 * press needs its matching release. A dialog answer has to be armed before the action that opens
 * the dialog, because that action may not return until the dialog closes.
 */
#include "support/gui_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "kinds/registry.h"
#include "schematic/canvas.h"
#include "shell/main_window.h"
#include "shell/palette_widget.h"

namespace ovelapp::testing {
namespace {

Qt::MouseButtons g_held;

void Send(SchematicCanvas& canvas, QEvent::Type type, ovel::Point p, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  QWidget* vp = canvas.viewport();
  const QPointF local = canvas.ToClient(p);
  QMouseEvent e(type, local, vp->mapToGlobal(local), button, buttons, mods);
  QApplication::sendEvent(vp, &e);
}

}  // namespace

void Press(SchematicCanvas& canvas, ovel::Point p, Qt::KeyboardModifiers mods,
           Qt::MouseButton button) {
  // Qt counts the button in buttons() during its own press but no longer during its release, so
  // both functions update the mask before sending.
  g_held |= button;
  Send(canvas, QEvent::MouseButtonPress, p, button, g_held, mods);
}

void Move(SchematicCanvas& canvas, ovel::Point p, Qt::MouseButtons held) {
  Send(canvas, QEvent::MouseMove, p, Qt::NoButton, held, Qt::NoModifier);
}

void Release(SchematicCanvas& canvas, ovel::Point p, Qt::KeyboardModifiers mods,
             Qt::MouseButton button) {
  g_held &= ~Qt::MouseButtons(button);
  Send(canvas, QEvent::MouseButtonRelease, p, button, g_held, mods);
}

void Click(SchematicCanvas& canvas, ovel::Point p, Qt::KeyboardModifiers mods,
           Qt::MouseButton button) {
  Press(canvas, p, mods, button);
  Release(canvas, p, mods, button);
}

void DoubleClick(SchematicCanvas& canvas, ovel::Point p) {
  Click(canvas, p);
  Press(canvas, p);
  Send(canvas, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  Release(canvas, p);
}

void Drag(SchematicCanvas& canvas, ovel::Point from, ovel::Point to) {
  Press(canvas, from);
  constexpr int kSteps = 5;
  // Multiplying before dividing makes the last step land exactly on the target: x from 30 to 330
  // gives 90, 150, 210, 270, 330.
  for (int i = 1; i <= kSteps; ++i)
    Move(canvas, {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
  Release(canvas, to);
}

void WhenModal(std::function<void(QWidget* modal)> answer) {
  auto* timer = new QTimer;
  // The lambda is not mutable and holds copies, so the count of tries lives behind a shared
  // pointer.
  auto tries = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      if (++*tries > 1000) {  // 10 s: the dialog never came
        timer->stop();
        timer->deleteLater();
        QFAIL("no modal dialog appeared");
      }
      return;
    }
    // Stopped before answering, so an event loop run inside the answer cannot fire it again;
    // deleteLater because the timer is still emitting its signal.
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start();
}

void AnswerModal(const QString& caption) {
  WhenModal([caption](QWidget* modal) {
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
      if (b->text() == caption) {
        b->click();
        return;
      }
    QFAIL(qPrintable(QStringLiteral("no button '%1' in the dialog").arg(caption)));
  });
}

bool Reactivate(QWidget& window) {
  if (QApplication::activeWindow() == &window) return true;
  window.activateWindow();
  return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 1000);
}

void FinishStart(TFormOvelSimu& window) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.TimerPerfTestTimer();
}

void ClickPalette(TFormOvelSimu& window, int item) {
  QToolButton* b = window.palette().itemButton(item);
  // A failed check returns from this function only; Place then sees an unchanged size and gives
  // nullptr.
  QVERIFY2(b, qPrintable(QStringLiteral("no palette item %1").arg(item)));
  b->click();
}

ovel::Component* Place(TFormOvelSimu& window, int item) {
  ovel::Circuit& circuit = window.simulator().circuit();
  const size_t before = circuit.size();
  ClickPalette(window, item);
  return circuit.size() > before ? &circuit.at(circuit.size() - 1) : nullptr;
}

std::pair<ovel::Component*, ovel::Component*> McuAndLed(TFormOvelSimu& window) {
  constexpr int kMcuItem = 14, kLed0Item = 7;
  ovel::Component* mcu = Place(window, kMcuItem);
  ovel::Component* led = Place(window, kLed0Item);
  // The drag's offset of (300, 0) moves the LED there from the origin, so the starting point has
  // to lie on its body.
  Drag(window.canvas(), {30, 60}, {330, 60});
  return {mcu, led};
}

}  // namespace ovelapp::testing
