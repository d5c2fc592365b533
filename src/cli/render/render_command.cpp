// ovelsimu-cli render: runs like run, then draws the circuit as it stands into a PNG or an
// SVG, the picture the desktop program's canvas shows. The SVG is written with no Qt; the
// PNG needs the Qt side of the painters (built with the Qt programs) and no display: Qt
// draws offscreen.
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "project/project_file.h"
#include "render/circuit_painting.h"
#include "render/schematic_picture.h"
#include "session.h"

#if OVEL_HAVE_PNG_RENDER
#include <QBuffer>
#include <QGuiApplication>
#include <QSaveFile>

#include "picture_compare.h"
#include "render/qt/schematic_image.h"
#endif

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

// Writes through a temporary file, so a failed write leaves an older picture intact.
bool Save(const std::string& path, std::string_view bytes, std::string& error) {
  std::string reason;
  if (ovel::WriteFileAtomically(path, bytes, reason)) return true;
  error = "cannot write " + reason;
  return false;
}

bool WriteSvg(Session& s, const std::string& path, double scale, std::string& error) {
  if (path.empty()) return true;
  return Save(path, ovel::render::SchematicSvg(s.sim.circuit(), scale), error);
}

#if OVEL_HAVE_PNG_RENDER
// Text in the drawings needs a GUI application; with no platform chosen, none that needs a
// display.
void StartQt() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ovelsimu-cli";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

bool WritePng(Session& s, const std::string& path, double scale, std::string& error) {
  if (path.empty()) return true;
  std::string tooLarge;
  if (!ovel::render::PictureFits(ovel::render::PictureArea(s.sim.circuit()), scale, tooLarge)) {
    error = path + ": " + tooLarge;
    return false;
  }
  StartQt();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!ovel::render::SchematicImage(s.sim.circuit(), scale).save(&buffer, "PNG")) {
    error = "cannot encode the picture of " + path + " as PNG";
    return false;
  }
  return Save(path, std::string_view(png.constData(), static_cast<size_t>(png.size())), error);
}
#else
bool WritePng(Session&, const std::string& path, double, std::string& error) {
  if (path.empty()) return true;
  error = "PNG pictures need the runner built with the Qt programs; --svg draws without them";
  return false;
}
#endif

}  // namespace

void AddRender() {
#if OVEL_HAVE_PNG_RENDER
  // Pictures of failed scenarios (test --snapshot) are drawn the same way.
  SchematicPngWriter() = [](Session& s, const std::string& path, std::string& error) {
    return WritePng(s, path, 1.0, error);
  };
  // And compared with a reference (test's picture steps).
  SchematicPngComparer() = [](Session& s, const std::string& reference, double tolerance,
                              const std::string& difference, std::string& found) {
    StartQt();
    return CompareSchematic(s, reference, tolerance, difference, found);
  };
#endif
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
    return WritePng(s, o->png, o->scale, error) && WriteSvg(s, o->svg, o->scale, error);
  };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
