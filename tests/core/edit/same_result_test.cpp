// The library's side of the same-result table (same_result/table.json), which the desktop
// canvas and the web page run too: the events on an example give the project text of the
// case's file byte for byte and the states the case lists. OVEL_WRITE_EDIT_RESULTS=1
// writes the files from what the library makes (to be looked at before they are kept).
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "editor_fixture.h"

namespace ovel::testing {
namespace {

const std::string kDir = std::string(OVEL_SOURCE_DIR) + "/tests/core/edit/same_result/";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

edit::Key KeyNamed(const std::string& name) {
  if (name == "Delete") return edit::Key::Delete;
  if (name == "Escape") return edit::Key::Escape;
  return edit::Key::Other;
}

class SameResult : public EditorTest {
 protected:
  void Open(const std::string& example) {
    LoadedProject loaded;
    ProjectError error;
    ASSERT_TRUE(ReadProjectFile(std::string(OVEL_SOURCE_DIR) + "/examples/" + example + ".dps",
                                loaded, error))
        << error.message;
    sim.ReplaceCircuit(std::move(loaded.circuit));
    history.Clear();
    editor.CircuitReplaced();
  }

  void Run(const nlohmann::json& event) {
    const std::string kind = event[0];
    if (kind == "key") {
      Key(KeyNamed(event[1]));
      return;
    }
    const Point at{event[1].get<int>(), event[2].get<int>()};
    const unsigned mods = event.size() > 3 && event[3] == "ctrl" ? unsigned{edit::kCtrl} : 0u;
    if (kind == "press") Press(at, mods);
    if (kind == "move") MoveHeld(at, mods);
    if (kind == "release") Release(at, mods);
  }
};

TEST_F(SameResult, EveryCaseGivesItsTextAndStates) {
  const nlohmann::json table = nlohmann::json::parse(ReadAll(kDir + "table.json"));
  const bool write = std::getenv("OVEL_WRITE_EDIT_RESULTS") != nullptr;
  for (const nlohmann::json& c : table["cases"]) {
    const std::string name = c["name"];
    SCOPED_TRACE(name);
    Open(c["project"]);
    for (const nlohmann::json& e : c["events"]) Run(e);
    if (write) std::ofstream(kDir + name + ".dps", std::ios::binary) << Text();
    EXPECT_EQ(Text(), ReadAll(kDir + name + ".dps"));
    for (const auto& [label, want] : c["states"].items()) {
      const Component* part = nullptr;
      for (const auto& comp : circuit().components())
        if (comp->label == label) part = comp.get();
      ASSERT_NE(part, nullptr) << label;
      nlohmann::json state;
      part->DumpState(state);
      for (const auto& [key, value] : want.items())
        EXPECT_EQ(state[key], value) << label << "." << key;
    }
  }
}

}  // namespace
}  // namespace ovel::testing
