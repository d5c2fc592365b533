// Runs the drawing tests offscreen with one QGuiApplication for all of them.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "render/render.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ovel::render::InitRender();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
