// A test object with a fresh main window for every test function, shown, active and
// with the calibration over.
#pragma once

#include <QObject>
#include <memory>

#include "circuit/circuit.h"

namespace ovelapp {
class SchematicCanvas;
class TFormOvelSimu;
}  // namespace ovelapp

namespace ovelapp::testing {

class WindowTest : public QObject {
  Q_OBJECT
 public:
  WindowTest();
  ~WindowTest() override;

 protected:
  SchematicCanvas& canvas();
  ovel::Circuit& circuit();

  std::unique_ptr<TFormOvelSimu> window_;

 private slots:
  void initTestCase();
  void init();
  void cleanup();
};

}  // namespace ovelapp::testing
