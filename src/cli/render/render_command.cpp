// ovelsimu-cli render: runs like run, then draws the circuit as it stands into a PNG or an
// SVG, the picture the desktop program's canvas shows. Built only with the Qt programs
// (the drawing is theirs); it needs no display: Qt draws offscreen.
#include <QGuiApplication>
#include <QString>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "export/schematic_picture.h"
#include "session.h"
#include "shell/fonts.h"

namespace ovelcli {
namespace {

struct RenderOptions {
  CLI::App* command = nullptr;  // the render subcommand
  std::string png;
  std::string svg;
  double scale = 1.0;
};

RenderOptions& Options() {
  static RenderOptions o;
  return o;
}

bool Chosen() {
  return Options().command && Options().command->parsed();
}

// Text in the drawings needs a GUI application; with no platform chosen, none that needs a
// display.
void StartQt() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ovelsimu-cli";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
  ovelapp::InstallFontSubstitutions();
}

bool Write(Session& s, const std::string& path, ovelapp::PictureFormat format, std::string& error) {
  if (path.empty()) return true;
  QString message;
  if (ovelapp::WriteSchematicPicture(s.sim.circuit(), QString::fromStdString(path), format,
                                     Options().scale, message))
    return true;
  error = message.toStdString();
  return false;
}

// Pictures of failed scenarios (test --snapshot) are drawn the same way.
const bool kSnapshots = [] {
  SchematicPngWriter() = [](Session& s, const std::string& path, std::string& error) {
    StartQt();
    QString message;
    if (ovelapp::WriteSchematicPicture(s.sim.circuit(), QString::fromStdString(path),
                                       ovelapp::PictureFormat::Png, 1.0, message))
      return true;
    error = message.toStdString();
    return false;
  };
  return true;
}();

const RunVariantRegistrar kRender(RunVariant{
    "render", "Simulate a project like run, then draw its schematic into a PNG or an SVG"});

const HooksRegistrar kRenderHooks(RunHooks{
    .addOptions =
        [](CLI::App& run) {
          if (run.get_name() != "render") return;
          RenderOptions& o = Options();
          o.command = &run;
          run.add_option("--png", o.png, "write the picture as PNG");
          run.add_option("--svg", o.svg, "write the picture as SVG");
          run.add_option("--scale", o.scale, "size of the picture against the canvas (default 1)")
              ->check(CLI::Range(0.01, 16.0));
        },
    .start =
        [](Session&, std::string& error) {
          if (!Chosen() || !Options().png.empty() || !Options().svg.empty()) return true;
          error = "render needs --png OUT.png or --svg OUT.svg";
          return false;
        },
    .afterTick = {},
    .finish =
        [](Session& s, std::string& error) {
          if (!Chosen()) return true;
          StartQt();
          return Write(s, Options().png, ovelapp::PictureFormat::Png, error) &&
                 Write(s, Options().svg, ovelapp::PictureFormat::Svg, error);
        },
});

}  // namespace
}  // namespace ovelcli
