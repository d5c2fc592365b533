// What drawing costs against simulating: one tick of the scanning-matrix example is the
// baseline, and each picture's time is printed as a number of such ticks. The window
// draws at most once per event-loop pass, so a frame worth a handful of ticks cannot
// hold the tick rate back.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "circuit/displays.h"
#include "documents/recovery_store.h"
#include "modules/lcd1602.h"
#include "project/project_file.h"
#include "render/render.h"
#include "schematic/canvas.h"
#include "sim/session.h"

namespace {

std::string g_examples;  // the examples folder

// The example's circuit with the displays showing something: every other dot of the
// matrix lit, every LCD cell showing a checked glyph.
std::unique_ptr<ovel::Circuit> LoadExample(const std::string& name) {
  ovel::LoadedProject loaded;
  ovel::ProjectError error;
  if (!ovel::ReadProjectFile(g_examples + "/" + name + ".dps", loaded, error)) {
    std::fprintf(stderr, "paint_bench: %s\n", error.message.c_str());
    std::exit(2);
  }
  for (const auto& c : loaded.circuit->components()) {
    if (auto* m = dynamic_cast<ovel::TSimuDotMat3232*>(c.get()))
      for (int r = 0; r < 32; ++r)
        for (int col = 0; col < 32; ++col)
          m->pixels[static_cast<size_t>(r)][static_cast<size_t>(col)] = (r + col) % 2 ? 1 : 0;
    if (auto* lcd = dynamic_cast<ovel::TSimuLCD1602*>(c.get()))
      for (auto& cell : lcd->dots)
        for (size_t r = 0; r < cell.size(); ++r)
          for (size_t col = 0; col < cell[r].size(); ++col) cell[r][col] = (r + col) % 2 ? 1 : 0;
  }
  return std::move(loaded.circuit);
}

const ovel::Component& FindKind(const ovel::Circuit& circuit, ovel::OwnerType type) {
  for (const auto& c : circuit.components())
    if (c->type() == type) return *c;
  std::fprintf(stderr, "paint_bench: the example lacks a display\n");
  std::exit(2);
}

// Baseline: one tick of the example as a user runs it, its program scanning the matrix
// (and the session recording its history, as it does by default).
void Tick(benchmark::State& state) {
  ovel::Session s;
  s.sim.ReplaceCircuit(LoadExample("scan32"));
  std::string program, error;
  if (!ovel::ReadWholeFile(g_examples + "/scan32.txt", program, error)) {
    std::fprintf(stderr, "paint_bench: %s\n", error.c_str());
    std::exit(2);
  }
  s.CircuitChanged();
  s.run.Run(program);
  s.Tick(0.01, 0.01);
  for (auto _ : state) s.Tick(0.01, s.time() + 0.01);
}
BENCHMARK(Tick);

// One body painted on its own into an image of its size (what a repaint of a display
// that marked itself changed costs, without the wires that cross it).
void PaintBody(benchmark::State& state, ovel::OwnerType type, const char* example) {
  auto circuit = LoadExample(example);
  const ovel::Component& c = FindKind(*circuit, type);
  QImage image(c.kindSpec().bodyWidth, c.kindSpec().bodyHeight,
               QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    ovel::render::PaintComponent(p, c);
  }
}
BENCHMARK_CAPTURE(PaintBody, DotMat3232, ovel::OwnerType::DotMat3232, "scan32")->Name("DotMat3232");
BENCHMARK_CAPTURE(PaintBody, LCD1602, ovel::OwnerType::LCD1602, "lcd-8bit")->Name("LCD1602");

// The whole canvas of the example: in the window's screen format, in the format of the
// start-up calibration's off-screen redraws, and in packed 24-bit colour, which the
// calibration does not use because painting into it is several times slower.
void Canvas(benchmark::State& state, QImage::Format format) {
  ovel::Simulator sim;
  sim.ReplaceCircuit(LoadExample("scan32"));
  ovelapp::SchematicCanvas canvas(sim);
  canvas.resize(906, 537);
  QImage image(canvas.viewport()->size(), format);
  for (auto _ : state) canvas.RenderTo(image);
}
BENCHMARK_CAPTURE(Canvas, screen, QImage::Format_ARGB32_Premultiplied)->Name("Canvas/screen");
BENCHMARK_CAPTURE(Canvas, calibration, QImage::Format_RGB32)->Name("Canvas/calibration");
BENCHMARK_CAPTURE(Canvas, packed24, QImage::Format_RGB888)->Name("Canvas/packed24");

// The same view of the canvas zoomed out to the smallest scale (the whole circuit small, many
// bodies in view), at 100 % and zoomed in to the largest (a few bodies drawn large), each a
// full repaint of the view in the screen format.
void CanvasZoom(benchmark::State& state) {
  ovel::Simulator sim;
  sim.ReplaceCircuit(LoadExample("scan32"));
  ovelapp::SchematicCanvas canvas(sim);
  canvas.resize(906, 537);
  canvas.SetZoom(static_cast<double>(state.range(0)) / 100.0, QPoint(0, 0));
  QImage image(canvas.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) canvas.RenderTo(image);
}
BENCHMARK(CanvasZoom)->Arg(10)->Arg(100)->Arg(400);

// The copy of unsaved work made every minute on the window's thread: the scanning
// matrix's project and a program, each written to disk and synced. Wall time, since the
// thread waits for the disk rather than computing.
void RecoveryCopy(benchmark::State& state) {
  QTemporaryDir dir;
  ovelapp::RecoveryStore store(dir.path());
  const auto circuit = LoadExample("scan32");
  const std::string project = ovel::WriteProjectXml(*circuit, {});
  const QString program = QString(QStringLiteral("10 PRINT 1\n")).repeated(200);
  QString error;
  for (auto _ : state)
    if (!store.Write({}, project, program, error)) state.SkipWithError(qPrintable(error));
}
BENCHMARK(RecoveryCopy)->UseRealTime()->Unit(benchmark::kMillisecond);

// What stays on the window's thread of that copy: writing the texts to be copied.
void RecoveryTexts(benchmark::State& state) {
  const auto circuit = LoadExample("scan32");
  for (auto _ : state) benchmark::DoNotOptimize(ovel::WriteProjectXml(*circuit, {}));
}
BENCHMARK(RecoveryTexts);

// Prints each picture's CPU time as a number of baseline ticks measured in the same run
// (the median when the runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // A run timed by the wall clock (waiting for the disk) compares by that time.
      const double t =
          r.run_name.str().find("real_time") != std::string::npos
              ? r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond ? 1e6 : 1)
              : r.GetAdjustedCPUTime();
      if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
        times_[r.run_name.str()] = t;
      else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        times_[r.run_name.str()] = t;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto tick = times_.find("Tick");
    if (tick == times_.end() || tick->second <= 0) return;
    for (const auto& [name, t] : times_)
      if (name != "Tick")
        std::printf("ratio %s: one costs %.1f ticks\n", name.c_str(), t / tick->second);
    for (const auto& [name, t] : times_)
      if (name.rfind("CanvasZoom/", 0) == 0)
        std::printf("frame %s %%: a full repaint takes %.2f ms of a 16 ms frame\n",
                    name.c_str() + 11, t / 1e6);
    const auto packed = times_.find("Canvas/packed24"), used = times_.find("Canvas/calibration");
    if (packed != times_.end() && used != times_.end() && used->second > 0)
      std::printf(
          "ratio Canvas: packed 24-bit colour is %.1f times slower than the calibration's\n",
          packed->second / used->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  g_examples = OVEL_EXAMPLES_DIR;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
