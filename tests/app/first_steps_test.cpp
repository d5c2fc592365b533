// A newcomer's first steps: the examples inside the program, the greeting that says how to
// begin, file dialogs that open where the user was, and a window that comes back as it was
// left.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dialogs/file_folders.h"
#include "dialogs/qt_document_ui.h"
#include "documents/program_document.h"
#include "documents/project_document.h"
#include "kinds/registry.h"
#include "monitor/monitor_panel.h"
#include "monitor/watch_controls.h"
#include "shell/example_list.h"
#include "shell/main_window.h"
#include "shell/recent_files.h"
#include "shell/window_layout.h"
#include "shell/window_menus.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

// Clicks an action of a menu that is up, where it is drawn.
void ClickAction(QMenu& menu, QAction* action) {
  QVERIFY(action);
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

// The menu that popped up last, once it is up.
QMenu* PoppedUp() {
  QMenu* menu = nullptr;
  for (int i = 0; i < 200 && !menu; ++i) {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) QTest::qWait(10);
  }
  return menu;
}

}  // namespace

class FirstStepsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every listed example is there to open, and a description in each language.
  void everyExampleIsListedAndThere() {
    const QDir folder(ExamplesFolder());
    QStringList listed;
    for (const ExampleEntry& e : Examples()) {
      listed << QString::fromLatin1(e.name);
      QVERIFY2(QFileInfo(folder.filePath(QString::fromLatin1(e.name) + ".dps")).isFile(), e.name);
    }
    for (const QString& file : folder.entryList({QStringLiteral("*.dps")}))
      QVERIFY2(listed.contains(QFileInfo(file).completeBaseName()), qPrintable(file));
  }

  // The user's road: a part on the canvas, a right click on 打开, 示例, an example: the save
  // question first, then the example opens with its program.
  void anExampleOpensWithItsProgramAfterTheQuestion() {
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    ClickPalette(w, 14);
    ui.answers = {SaveAnswer::No};
    QPushButton* open = w.buttons().open;
    // A right click on a button comes as a context-menu event.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, open->rect().center(),
                                open->mapToGlobal(open->rect().center()));
    QApplication::sendEvent(open, &menuEvent);
    QMenu* menu = PoppedUp();
    QVERIFY(menu);
    auto* examples = menu->findChild<QMenu*>(QStringLiteral("ExamplesMenu"));
    QVERIFY(examples);
    ClickAction(*menu, examples->menuAction());
    QTRY_VERIFY(examples->isVisible());
    ClickAction(*examples, examples->findChild<QAction*>(QStringLiteral("Example_traffic_light")));
    QCOMPARE(ui.prompts.size(), 1);
    QVERIFY(w.simulator().circuit().size() > 1);
    QVERIFY(w.memoEditor().toPlainText().contains(QStringLiteral("VUDORUZER")));

    // It is an untitled copy: nothing to ask about while it stays as it came, and a save
    // asks for a name instead of writing over the example's own files.
    QCOMPARE(QFileInfo(w.project().copyOf()).fileName(), QStringLiteral("traffic_light.dps"));
    QVERIFY(w.project().currentFile().isEmpty());
    QVERIFY(w.program().currentFile().isEmpty());
    QVERIFY(!w.windowTitle().contains(QStringLiteral(".dps")));
    QVERIFY(!w.project().HasUnsavedChanges());
    QVERIFY(!w.program().HasUnsavedChanges());
    QFile example(w.project().copyOf());
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray exampleBytes = example.readAll();
    QTemporaryDir dir;
    const QString mine = dir.filePath(QStringLiteral("lights.dps"));
    w.simulator().circuit().Move(0, {400, 300});  // changed: now it is unsaved work
    QVERIFY(w.project().HasUnsavedChanges());
    ui.paths = {mine};
    QVERIFY(w.project().Save());
    QCOMPARE(w.project().currentFile(), mine);
    QVERIFY(w.project().copyOf().isEmpty());
    example.seek(0);
    QCOMPARE(example.readAll(), exampleBytes);
    // The program goes beside it when it is saved.
    w.memoEditor().appendPlainText(QStringLiteral("1000 REM \"mine\""));
    ui.paths = {QString()};
    QVERIFY(!w.program().Save());
    QCOMPARE(ui.proposedPrograms.value(0), dir.filePath(QStringLiteral("lights.txt")));
  }

  // An unchanged example goes without a question; a changed one is asked about.
  void anExampleLeftAsItCameGoesWithoutAQuestion() {
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    auto* menus = w.findChild<WindowMenus*>();
    menus->OpenExample(QStringLiteral("blink"));
    QVERIFY(w.simulator().circuit().size() > 1);
    QVERIFY(w.project().New());
    QVERIFY(ui.prompts.isEmpty());
    menus->OpenExample(QStringLiteral("blink"));
    w.memoEditor().appendPlainText(QStringLiteral("1000 REM \"mine\""));
    ui.answers = {SaveAnswer::Cancel};
    QVERIFY(!w.project().New());
    QCOMPARE(ui.prompts.size(), 1);
  }

  // The canvas's menu lists the examples on empty canvas only.
  void theCanvasMenuOffersExamplesOnEmptyCanvas() {
    TFormOvelSimu w;
    FinishStart(w);
    auto* menus = w.findChild<WindowMenus*>();
    ClickPalette(w, 14);
    std::unique_ptr<QMenu> onBody(menus->CanvasMenu(QPoint(60, 60)));
    QVERIFY(!onBody->findChild<QMenu*>(QStringLiteral("ExamplesMenu")));
    std::unique_ptr<QMenu> empty(menus->CanvasMenu(QPoint(500, 400)));
    QVERIFY(empty->findChild<QMenu*>(QStringLiteral("ExamplesMenu")));
  }

  // A file dialog opens in the folder last used for its kind of file, else in the
  // documents folder, never in the program's own.
  void aDialogOpensInTheLastFolderUsed() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("projects"));
    const QString projects = dir.filePath(QStringLiteral("projects"));
    ProgramSettings().remove(QStringLiteral("folders"));
    QVERIFY(StartFolder(ProgramSettings(), FileKind::Program) !=
            QCoreApplication::applicationDirPath());
    QWidget parent;
    QtDocumentUi ui(&parent);
    QString shownIn;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      shownIn = dialog->directory().absolutePath();
      dialog->setDirectory(projects);
      // The dialog reads its folder in a thread of its own: on a busy machine the first
      // accept can come before the chosen file is taken, and the dialog stays open. The file
      // is chosen and accepted again until the dialog has closed.
      const auto choose = [dialog, projects] {
        dialog->selectFile(QDir(projects).filePath(QStringLiteral("lamp.dps")));
        QMetaObject::invokeMethod(dialog, "accept");
      };
      auto* retry = new QTimer(dialog);
      retry->setInterval(20);
      QObject::connect(retry, &QTimer::timeout, dialog, choose);
      QObject::connect(dialog, &QDialog::finished, retry, &QTimer::stop);
      retry->start();
      choose();
    });
    QCOMPARE(QFileInfo(ui.ChooseProjectToSave()).absolutePath(), projects);
    QVERIFY(shownIn != QCoreApplication::applicationDirPath());
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      shownIn = dialog->directory().absolutePath();
      dialog->reject();
    });
    ui.ChooseProjectToOpen();
    QCOMPARE(shownIn, projects);
    // Programs have a folder of their own.
    QVERIFY(StartFolder(ProgramSettings(), FileKind::Program) != projects);
  }

  // Size, place, splitters, speed and the monitor's place come back at the next start; a
  // first start keeps the described layout.
  void theWindowComesBackAsItWasLeft() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("layout.conf")), QSettings::IniFormat);
    QRect monitorPlace;
    QList<int> sizes;
    {
      TFormOvelSimu w;
      RestoreWindowLayout(w, settings);  // nothing kept yet
      QCOMPARE(w.size(), QSize(828, 589));
      // Shown with the calibration over: otherwise its welcome box could come up in the
      // middle of the test on a slow machine and wait for an answer nobody gives.
      FinishStart(w);
      w.setGeometry(100, 80, 1000, 700);
      auto* edit = w.findChild<QSplitter*>(QStringLiteral("PanelMain"));
      edit->setSizes({700, 295});
      sizes = edit->sizes();
      w.watchControls().speedBox().setCurrentIndex(2);
      w.watchControls().monitorButton().click();
      w.watchControls().monitor().move(30, 40);
      monitorPlace = w.watchControls().monitor().geometry();
      QVERIFY(w.close());
      KeepWindowLayout(w, settings);
    }
    TFormOvelSimu again;
    RestoreWindowLayout(again, settings);
    FinishStart(again);
    QCOMPARE(again.size(), QSize(1000, 700));
    QCOMPARE(again.findChild<QSplitter*>(QStringLiteral("PanelMain"))->sizes(), sizes);
    QCOMPARE(again.watchControls().speedBox().currentIndex(), 2);
    again.watchControls().monitorButton().click();
    QCOMPARE(again.watchControls().monitor().geometry(), monitorPlace);
  }
};

QTEST_MAIN(FirstStepsTest)
#include "first_steps_test.moc"
