/*
 * Compares the pixel size of each reference picture with the size at which its project draws. A
 * project is drawn at most once per call, into a temporary folder that all drawings share and that
 * is removed at the end. Both sizes are read from PNG headers, and a size that can't be had on
 * either side yields no message.
 */
#include "picture_sizes.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "../run_program.h"
#include "../session.h"
#include "project/project_file.h"

namespace ovelcli::scenario {
namespace {

using Size = std::pair<uint32_t, uint32_t>;

// Width and height from a PNG's header.
std::optional<Size> PngSize(const std::string& path) {
  std::string bytes, error;
  // 24 bytes cover the 8-byte signature, the first chunk's length and type (8 more), then width at
  // 16 and height at 20.
  if (!ovel::ReadWholeFile(path, bytes, error) || bytes.size() < 24) return std::nullopt;
  const auto word = [&](size_t at) {
    uint32_t v = 0;
    // Big-endian: 00 00 02 80 gives 2 * 256 + 128 = 640.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return Size{word(16), word(20)};
}

// The size of the project's picture, drawn once into a scratch folder.
std::optional<Size> DrawnSize(const std::string& project, const std::string& folder) {
  Session s;
  std::string error;
  if (!LoadProject(s, project, error)) return std::nullopt;
  const std::string path = folder + "/drawn.png";
  if (!SchematicPngWriter()(s, path, error)) return std::nullopt;
  return PngSize(path);
}

std::string SizeText(const Size& s) {
  return std::to_string(s.first) + "x" + std::to_string(s.second);
}

}  // namespace

std::vector<std::string> MisfitPictures(const std::vector<Scenario>& scenarios) {
  std::vector<std::string> misfits;
  if (!SchematicPngWriter()) return misfits;
  std::string folder = (std::filesystem::temp_directory_path() / "ovelsimu-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so folder holds the real path from here
  // on.
  if (!mkdtemp(folder.data())) return misfits;
  std::map<std::string, std::optional<Size>> drawn;  // by project
  for (const Scenario& sc : scenarios)
    for (const Step& step : sc.steps) {
      if (step.kind != Step::Kind::Picture) continue;
      // A failed drawing is stored too, as nullopt, so it is not tried again for the next step.
      if (!drawn.count(sc.project)) drawn[sc.project] = DrawnSize(sc.project, folder);
      const std::optional<Size> want = drawn[sc.project];
      const std::optional<Size> have = PngSize(step.picture);
      if (!want || !have || *want == *have) continue;
      const std::string misfit = sc.file + ":" + std::to_string(step.line) + ": picture '" +
                                 step.picture + "' is " + SizeText(*have) +
                                 " pixels, but the project draws " + SizeText(*want);
      if (misfits.empty() || misfits.back() != misfit) misfits.push_back(misfit);
    }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return misfits;
}

}  // namespace ovelcli::scenario
