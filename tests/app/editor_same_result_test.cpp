// The desktop's side of the same-result table (tests/core/edit/same_result/table.json),
// which the library and the web page run too: the table's events as real mouse and key
// events on the canvas give the project text of each case's file byte for byte and the
// states the case lists.
#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

#include "documents/project_document.h"
#include "project/project_file.h"
#include "schematic/canvas.h"
#include "shell/main_window.h"
#include "support/gui_helpers.h"
#include "support/window_test.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

// Ends in a slash because the file names are appended to it directly.
const QString kDir = QStringLiteral(OVEL_SOURCE_DIR "/tests/core/edit/same_result/");

// An unreadable file gives no bytes: the table then fails to parse, and a case's expected text
// fails to match.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class EditorSameResultTest : public WindowTest {
  Q_OBJECT

 private slots:
  void everyCaseGivesItsTextAndStates() {
    const nlohmann::json table = nlohmann::json::parse(ReadAll(kDir + "table.json").toStdString());
    for (const nlohmann::json& c : table["cases"]) {
      const std::string name = c["name"];
      const std::string project = c["project"];
      // Each case loads its example afresh, so the edits of one case do not carry over into the
      // next.
      QVERIFY(window_->project().OpenFile(
          QStringLiteral(OVEL_SOURCE_DIR "/examples/%1.dps").arg(QString::fromStdString(project))));
      canvas().SetZoom(1.0);
      for (const nlohmann::json& e : c["events"]) {
        const std::string kind = e[0];
        if (kind == "key") {
          // Delete is the one key this loop can play; another key in the table fails the test and
          // is not skipped.
          QCOMPARE(e[1].get<std::string>(), std::string("Delete"));
          QTest::keyClick(&canvas(), Qt::Key_Delete);
          continue;
        }
        const ovel::Point at{e[1].get<int>(), e[2].get<int>()};
        // The fourth element is optional: ["press", 40, 60, "ctrl"] presses at (40, 60) with Ctrl
        // held, while three elements mean no modifier.
        const Qt::KeyboardModifiers mods =
            e.size() > 3 && e[3] == "ctrl" ? Qt::ControlModifier : Qt::NoModifier;
        if (kind == "press") Press(canvas(), at, mods);
        if (kind == "move") Move(canvas(), at);
        if (kind == "release") Release(canvas(), at, mods);
      }
      const std::string text = ovel::WriteProjectXml(circuit());
      QVERIFY2(text == ReadAll(kDir + QString::fromStdString(name) + ".dps").toStdString(),
               name.c_str());
      // Only the keys listed for a part are compared, so its state may hold more than the table
      // mentions.
      for (const auto& [label, want] : c["states"].items()) {
        // Stays null when no component has the label, which the check below reports by that label
        // before the pointer is used.
        const ovel::Component* part = nullptr;
        for (const auto& comp : circuit().components())
          if (comp->label == label) part = comp.get();
        QVERIFY2(part, label.c_str());
        nlohmann::json state;
        part->DumpState(state);
        for (const auto& [key, value] : want.items())
          QVERIFY2(state[key] == value, (name + ": " + label + "." + key).c_str());
      }
    }
  }
};

QTEST_MAIN(EditorSameResultTest)
#include "editor_same_result_test.moc"
