/*
 * Gives each test function its own main window, created in init and destroyed in cleanup, so edits
 * and selections do not carry over. The accessors dereference that window and are valid only
 * between the two.
 */
#include "support/window_test.h"

#include <QTest>

#include "schematic/canvas.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "support/gui_helpers.h"

namespace ovelapp::testing {

WindowTest::WindowTest() = default;
// Defined here because unique_ptr needs the complete window type to delete it, and the header only
// declares it.
WindowTest::~WindowTest() = default;

SchematicCanvas& WindowTest::canvas() {
  return window_->canvas();
}

ovel::Circuit& WindowTest::circuit() {
  return window_->simulator().circuit();
}

void WindowTest::initTestCase() {
  InstallFontSubstitutions();
}

void WindowTest::init() {
  window_ = std::make_unique<TFormOvelSimu>();
  FinishStart(*window_);
  // Window shortcuts (undo, redo) reach only the active window.
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowTest::cleanup() {
  window_.reset();
}

}  // namespace ovelapp::testing
