// The recent projects: eight at most, newest first, each once, kept in the settings; the
// menus list them and open one the way 打开 does.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "documents/project_document.h"
#include "shell/main_window.h"
#include "shell/recent_files.h"
#include "shell/window_menus.h"
#include "support/fake_document_ui.h"

using namespace ovelapp;

namespace {

QStringList ActionTexts(QMenu& menu) {
  QStringList texts;
  for (QAction* a : menu.actions())
    if (!a->isSeparator()) texts << a->text();
  return texts;
}

}  // namespace

class RecentFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { RecentFiles(ProgramSettings()).Clear(); }

  void keepsTheLastEightNewestFirst() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.conf"), QSettings::IniFormat);
    RecentFiles recent(settings);
    for (int i = 0; i < 10; ++i) recent.Add(QStringLiteral("/p/%1.dps").arg(i));
    QCOMPARE(recent.files().size(), RecentFiles::kMaxFiles);
    QCOMPARE(recent.files().first(), QStringLiteral("/p/9.dps"));
    QCOMPARE(recent.files().last(), QStringLiteral("/p/2.dps"));
    // Opening a listed file again moves it to the top instead of listing it twice.
    recent.Add("/p/5.dps");
    QCOMPARE(recent.files().first(), QStringLiteral("/p/5.dps"));
    QCOMPARE(recent.files().count("/p/5.dps"), 1);
    recent.Add("/p/../p/7.dps");  // the same file under another spelling
    QCOMPARE(recent.files().count("/p/7.dps"), 1);
    recent.Remove("/p/5.dps");
    QVERIFY(!recent.files().contains("/p/5.dps"));
    // Kept: a new reader of the same settings sees the list.
    QSettings again(dir.filePath("s.conf"), QSettings::IniFormat);
    QCOMPARE(RecentFiles(again).files(), recent.files());
  }

  void handEditedSettingsAreTidied() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.conf"), QSettings::IniFormat);
    settings.setValue("recentProjects", QStringList{"", "/a.dps", "/a.dps", "/b.dps"});
    QCOMPARE(RecentFiles(settings).files(), (QStringList{"/a.dps", "/b.dps"}));
    settings.setValue("recentProjects", QVariantMap{{"a", 1}});
    QCOMPARE(RecentFiles(settings).files(), QStringList{});
  }

  void openingAndSavingFillTheMenus() {
    QTemporaryDir dir;
    const QString source = QStringLiteral(OVEL_SOURCE_DIR) + "/examples/blink.dps";
    const QString copy = dir.filePath("blink.dps");
    QVERIFY(QFile::copy(source, copy));
    TFormOvelSimu w;
    testing::FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    QVERIFY(w.project().OpenFile(copy));
    auto* menus = w.findChild<WindowMenus*>();
    QVERIFY(menus);
    QMenu* recent = menus->RecentMenu();
    QCOMPARE(ActionTexts(*recent).first(), QStringLiteral("&1 blink.dps"));
    delete recent;
    QMenu* canvas = menus->CanvasMenu();
    QVERIFY(canvas->findChild<QMenu*>("RecentMenu"));
    QVERIFY(canvas->findChild<QMenu*>("LanguageMenu"));
    delete canvas;

    // Opening from the list asks about the modified circuit first, like 打开.
    w.project().New();
    menus->OpenRecent(copy);
    QCOMPARE(w.project().currentFile(), copy);

    // A listed file that has gone is reported and leaves the list.
    QVERIFY(QFile::remove(copy));
    menus->OpenRecent(copy);
    QCOMPARE(ui.errors.size(), 1);
    QVERIFY(ui.errors.first().contains(copy));
    QVERIFY(!RecentFiles(ProgramSettings()).files().contains(copy));
  }
};

QTEST_MAIN(RecentFilesTest)
#include "recent_files_test.moc"
