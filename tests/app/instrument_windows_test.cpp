// The instrument windows in the main window: a single click on the device's body
// opens its window, which then records through the device; deleting the device or
// clearing the circuit hides the window.
#include <QPushButton>
#include <QTest>

#include "documents/project_document.h"
#include "instruments/recorder_window.h"
#include "kinds/registry.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "shell/fonts.h"
#include "shell/instrument_windows.h"
#include "shell/main_window.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {
constexpr int kScopeItem = 24, kProbeItem = 26;
// Inside both bodies (placed at the origin), away from their pins.
constexpr ovel::Point kBody{40, 30};
}  // namespace

class InstrumentWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }
  void init() {
    window_ = std::make_unique<TFormOvelSimu>();
    window_->SetDocumentUi(ui_);
    FinishStart(*window_);
  }
  void cleanup() { window_.reset(); }

  void clickOnTheOscilloscopeShowsItsWindowWhichRecords() {
    ClickPalette(*window_, kScopeItem);
    ovel::RecorderWindow* scope = windows().window(ClickAction::OpenOscilloscope);
    QVERIFY(scope);
    QVERIFY(!scope->isVisible());
    Click(window_->canvas(), kBody);
    QTRY_VERIFY_WITH_TIMEOUT(scope->isVisible(), 10000);
    QCOMPARE(scope->windowTitle(), QStringLiteral("示波器"));
    QVERIFY(!windows().window(ClickAction::OpenAudioAnalyser)->isVisible());

    // The device placed from the palette feeds the window's recorder.
    scope->runButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(scope->recorder()->count() > 0, 10000);

    AnswerModal(QStringLiteral("删除"));
    DoubleClick(window_->canvas(), kBody);
    QCOMPARE(window_->simulator().circuit().size(), size_t(0));
    QVERIFY(!scope->isVisible());
  }

  // The window opens beside the main window, or at least not over its run buttons; it is a
  // tool window of the main window (kept above it); it cannot shrink below the size its
  // controls are laid out for.
  void theWindowOpensClearOfTheButtonsAndKeepsItsControls() {
    ClickPalette(*window_, kScopeItem);
    ovel::RecorderWindow* scope = windows().window(ClickAction::OpenOscilloscope);
    Click(window_->canvas(), kBody);
    QTRY_VERIFY_WITH_TIMEOUT(scope->isVisible(), 10000);
    const QWidget* top = window_->findChild<QWidget*>(QStringLiteral("PanelTop"));
    const QRect buttons(top->mapToGlobal(QPoint(0, 0)), top->size());
    QVERIFY2(!scope->frameGeometry().intersects(buttons),
             qPrintable(QStringLiteral("%1,%2").arg(scope->x()).arg(scope->y())));
    QVERIFY(scope->windowFlags().testFlag(Qt::Tool));
    QVERIFY(scope->parentWidget() == window_.get());
    scope->resize(200, 120);
    QVERIFY(scope->width() >= ovel::RecorderWindow::kWidth);
    QVERIFY(scope->height() >= ovel::RecorderWindow::kHeight);
    for (const QPushButton* b : scope->findChildren<QPushButton*>())
      if (b->isVisible())
        QVERIFY2(QRect(QPoint(0, 0), scope->size())
                     .contains(QRect(b->mapTo(scope, QPoint(0, 0)), b->size())),
                 qPrintable(b->text()));
  }

  void deletingTheProbeHidesItsWindow() {
    ClickPalette(*window_, kProbeItem);
    ovel::RecorderWindow* probe = windows().window(ClickAction::OpenAudioAnalyser);
    Click(window_->canvas(), kBody);
    QTRY_VERIFY_WITH_TIMEOUT(probe->isVisible(), 10000);
    QCOMPARE(probe->windowTitle(), QStringLiteral("单通道示波器"));

    AnswerModal(QStringLiteral("删除"));
    DoubleClick(window_->canvas(), kBody);
    QVERIFY(!probe->isVisible());
  }

  // A change to the circuit hides only the windows whose device has gone.
  void aWindowStaysWhileItsDeviceIsOnTheCanvas() {
    ClickPalette(*window_, kScopeItem);
    ovel::RecorderWindow* scope = windows().window(ClickAction::OpenOscilloscope);
    Click(window_->canvas(), kBody);
    QTRY_VERIFY_WITH_TIMEOUT(scope->isVisible(), 10000);
    ClickPalette(*window_, kProbeItem);
    QCOMPARE(window_->simulator().circuit().size(), size_t(2));
    QVERIFY(scope->isVisible());
  }

  void newProjectHidesTheWindows() {
    ClickPalette(*window_, kProbeItem);
    ovel::RecorderWindow* probe = windows().window(ClickAction::OpenAudioAnalyser);
    Click(window_->canvas(), kBody);
    QTRY_VERIFY_WITH_TIMEOUT(probe->isVisible(), 10000);
    ui_.answers = {SaveAnswer::No};
    window_->project().New();
    QCOMPARE(window_->simulator().circuit().size(), size_t(0));
    QVERIFY(!probe->isVisible());
  }

 private:
  InstrumentWindows& windows() { return *window_->instrumentWindows(); }

  FakeDocumentUi ui_;
  std::unique_ptr<TFormOvelSimu> window_;
};

QTEST_MAIN(InstrumentWindowsTest)
#include "instrument_windows_test.moc"
