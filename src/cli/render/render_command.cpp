// ovelsimu-cli render: runs like run, then draws the circuit as it stands into a PNG or an
// SVG, the picture the desktop program's canvas shows. Built only with the Qt programs
// (the drawing is theirs); it needs no display: Qt draws offscreen. Scenario pictures
// (test --snapshot, picture steps) are drawn the same way.
#include <QGuiApplication>
#include <QString>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "export/schematic_picture.h"
#include "picture_compare.h"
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

bool Chosen(const RenderOptions& o) {
  return o.command && o.command->parsed();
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

bool Write(Session& s, const std::string& path, ovelapp::PictureFormat format, double scale,
           std::string& error) {
  if (path.empty()) return true;
  QString message;
  if (ovelapp::WriteSchematicPicture(s.sim.circuit(), QString::fromStdString(path), format, scale,
                                     message))
    return true;
  error = message.toStdString();
  return false;
}

}  // namespace

void AddRender() {
  // Pictures of failed scenarios (test --snapshot) are drawn the same way.
  SchematicPngWriter() = [](Session& s, const std::string& path, std::string& error) {
    StartQt();
    return Write(s, path, ovelapp::PictureFormat::Png, 1.0, error);
  };
  // And compared with a reference (test's picture steps).
  SchematicPngComparer() = [](Session& s, const std::string& reference, double tolerance,
                              const std::string& difference, std::string& found) {
    StartQt();
    return CompareSchematic(s, reference, tolerance, difference, found);
  };
  RegisterRunVariant(
      {"render", "Simulate a project like run, then draw its schematic into a PNG or an SVG"});
  auto o = std::make_shared<RenderOptions>();
  RunHooks hooks;
  hooks.addOptions = [o](CLI::App& run) {
    if (run.get_name() != "render") return;
    o->command = &run;
    run.add_option("--png", o->png, "write the picture as PNG");
    run.add_option("--svg", o->svg, "write the picture as SVG");
    run.add_option("--scale", o->scale, "size of the picture against the canvas (default 1)")
        ->check(CLI::Range(0.01, 16.0));
  };
  hooks.start = [o](Session&, std::string& error) {
    if (!Chosen(*o) || !o->png.empty() || !o->svg.empty()) return true;
    error = "render needs --png OUT.png or --svg OUT.svg";
    return false;
  };
  hooks.finish = [o](Session& s, std::string& error) {
    if (!Chosen(*o)) return true;
    StartQt();
    return Write(s, o->png, ovelapp::PictureFormat::Png, o->scale, error) &&
           Write(s, o->svg, ovelapp::PictureFormat::Svg, o->scale, error);
  };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
