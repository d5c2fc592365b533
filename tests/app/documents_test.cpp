// New, Open, Save, Save As, the close query and the save prompt; program text files.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "dialogs/save_prompt.h"
#include "documents/program_document.h"
#include "documents/project_document.h"
#include "documents/text_file.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "project/project_file.h"
#include "schematic/canvas.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/status_line.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

// QTest keeps each cell of a data table in a QVariant, so addColumn<SaveAnswer> and QFETCH need
// the type known to Qt's meta-type system.
Q_DECLARE_METATYPE(ovelapp::SaveAnswer)

namespace {

// A file that cannot be opened reads as no bytes, the same as an empty one, so callers compare the
// result with text that is not empty.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A QVERIFY that fails in here leaves only this helper: the test is marked as failed, but its body
// runs on. The file is closed on return, so the bytes are on disk before the next step reads them.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Runs `act` once a modal dialog of type D is up (an earlier box may still be closing).
template <typename D>
void WhenDialog(std::function<void(QWidget*)> act) {
  // The timer lives on the heap because this function returns before the dialog exists. The
  // dialog's own event loop then fires it, so the call must come before the click that opens the
  // dialog and blocks.
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    // Tries 1 to 999 without a dialog return and wait for the next 10 ms tick. Try 1000, after
    // about ten seconds, falls through, and the timer ends without calling `act`.
    if (!dialog && ++*tries < 1000) return;
    // Stopped before `act` runs: `act` may process events itself, and a timer still running would
    // call it a second time.
    timer->stop();
    timer->deleteLater();
    if (dialog) act(dialog);
  });
  timer->start();
}

// The lookup result is dereferenced unchecked, so `n` must be the item number of an existing
// palette entry.
const ovel::PaletteItem& Item(int n) {
  return *ovel::PaletteByItem(n);
}

}  // namespace

// The simulator, the fake dialogs and the document are reset for each test and each data row, but
// the temporary folder is shared by the whole run. Files written by one row are still there in the
// next, so a test that checks for a file must write or remove it itself.
class DocumentsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Declared before doc_, which goes on using sim_ and ui_ after it is built. Members are
  // destroyed in reverse order, so the document goes before the two objects it works on.
  ovel::Simulator sim_;
  FakeDocumentUi ui_;
  std::unique_ptr<ProjectDocument> doc_;

  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  ovel::Circuit& circuit() { return sim_.circuit(); }

  // A saved document holding the MCU and LED0, wired.
  QString SavedProject() {
    // Clearing first fixes the indices the tests rely on: the MCU is component 0, the LED
    // component 1, and their single wire is wire 0. The LED's x of 300 is what the open test looks
    // for. An empty return means the save failed.
    circuit().RemoveAllComponents();
    ovel::Component* mcu = circuit().Place(Item(14));
    ovel::Component* led = circuit().Place(Item(7));
    led->x = 300;
    circuit().Connect({mcu, 13}, {led, 0});
    // The document is still untitled after init(), so Save asks for a path and takes this one.
    // That counts as one dialog in `dialogsShown`.
    ui_.paths = {Path("saved.dps")};
    if (!doc_->Save()) return {};
    return Path("saved.dps");
  }

 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    QVERIFY(dir_.isValid());
  }
  // Runs before every test and every data row. ui_ is assigned in place, so it stays the same
  // object for the documents that use it, and the new document starts untitled over an empty
  // circuit.
  void init() {
    sim_.ReplaceCircuit(ovel::NewCircuit());
    ui_ = FakeDocumentUi();
    doc_ = std::make_unique<ProjectDocument>(sim_, ui_);
  }

  void captionShowsTitleAndFileName() {
    QCOMPARE(WindowCaption({}), QStringLiteral("Ovel单片机仿真 V3.0版"));
    // Only the part after the last slash reaches the caption; the folder is left out.
    QCOMPARE(WindowCaption(QStringLiteral("/some/folder/灯.dps")),
             QStringLiteral("Ovel单片机仿真 V3.0版 - 灯.dps"));
  }

  void saveWritesTheFileAndTitlesTheDocument() {
    // Connected before the save, since a spy records only what is emitted after it exists. The
    // test looks at the last emission and leaves open how many there were.
    QSignalSpy caption(doc_.get(), &ProjectDocument::currentFileChanged);
    const QString path = SavedProject();
    QVERIFY(!path.isEmpty());
    QCOMPARE(doc_->currentFile(), path);
    QCOMPARE(caption.last().at(0).toString(), path);
    QVERIFY(!doc_->ProjectModified());
    const QByteArray first = ReadAll(path);
    QVERIFY(first.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<OVELSIMU>\r\n"));
    // Saving a titled document again asks nothing and writes the same bytes.
    QVERIFY(doc_->Save());
    // Still the one dialog from SavedProject(): the second Save found a file name and did not ask.
    QCOMPARE(ui_.dialogsShown, 1);
    QCOMPARE(ReadAll(path), first);
  }

  // The extension test ignores case, so "b.DPS" stays as typed. Another extension is kept and
  // added to, not replaced: "c.txt" becomes "c.txt.dps".
  void saveGivesEveryNameTheProjectExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("dps") << "a.dps"
                         << "a.dps";
    QTest::newRow("DPS upper case") << "b.DPS"
                                    << "b.DPS";
    QTest::newRow("txt") << "c.txt"
                         << "c.txt.dps";
    QTest::newRow("no extension") << "d"
                                  << "d.dps";
    QTest::newRow("cancelled") << ""
                               << "";
  }
  void saveGivesEveryNameTheProjectExtension() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    circuit().Place(Item(14));
    // filePath("") would give the folder itself, so the empty name is turned into an empty path by
    // hand, which is how the fake dialog says it was cancelled.
    ui_.paths = {name.isEmpty() ? QString() : dir_.filePath(name)};
    const QString path = written.isEmpty() ? QString() : dir_.filePath(written);
    QCOMPARE(doc_->SaveAs(), !path.isEmpty());
    if (!path.isEmpty()) QVERIFY(QFile::exists(path));
    // For "c.txt" and "d" the name as typed must not appear on disk beside the one with the
    // extension.
    if (name != written && !name.isEmpty()) QVERIFY(!QFile::exists(dir_.filePath(name)));
    QCOMPARE(doc_->currentFile(), path);
    QVERIFY(ui_.errors.isEmpty());
    // What was written is what Open reads back.
    if (!path.isEmpty()) {
      // The document has just been saved, so New asks nothing. It empties the circuit, so the one
      // component counted below can only come from the file.
      QVERIFY(doc_->New());
      ui_.paths = {path};
      QVERIFY(doc_->Open());
      QCOMPARE(circuit().size(), size_t(1));
    }
  }

  // Modified is judged by the present content and not by a flag set on each change: x goes from
  // 300 to 340 and back, and the document counts as unchanged again.
  void modifiedTestIgnoresAMoveAwayAndBack() {
    SavedProject();
    ovel::Component& led = circuit().at(1);
    led.x += 40;
    QVERIFY(doc_->ProjectModified());
    led.x -= 40;
    QVERIFY(!doc_->ProjectModified());
    // Device states do not count; wires and styles do.
    circuit().at(0).port(0).level = 1;
    QVERIFY(!doc_->ProjectModified());
    // SavedProject() leaves exactly one wire, so index 0 is valid here.
    circuit().SetWireStyle(0, ovel::LineStyle::ElbowHorizontal);
    QVERIFY(doc_->ProjectModified());
  }

  // Yes has two rows: with `goesOn` false it stands for a save that fails, and the test body then
  // moves the document to a path that cannot be written.
  void savePromptAnswers_data() {
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("written");
    QTest::newRow("是: saves, then goes on") << SaveAnswer::Yes << true << true;
    QTest::newRow("是 on an unwritable file: stays") << SaveAnswer::Yes << false << false;
    QTest::newRow("否: goes on without saving") << SaveAnswer::No << true << false;
    QTest::newRow("取消: abandons") << SaveAnswer::Cancel << false << false;
  }
  void savePromptAnswers() {
    QFETCH(SaveAnswer, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, written);
    const QString path = SavedProject();
    const QByteArray before = ReadAll(path);
    // Without a change the saved document would count as unmodified, and New would go on without a
    // question.
    circuit().at(0).x = 77;
    ui_.answers = {answer};
    // Only the second Yes row gives true: the answer asks for a save, yet the operation is
    // expected to stop.
    const bool unwritable = answer == SaveAnswer::Yes && !goesOn;
    // A file in a folder that does not exist: the save fails and says so.
    if (unwritable) doc_->OpenRecovered(Path("gone/saved.dps"), doc_->WriteText());
    QCOMPARE(doc_->New(), goesOn);
    QCOMPARE(ui_.prompts.size(), 1);
    // The prompt names the document's current file with its full path. In the failing row that is
    // the path taken over by OpenRecovered, no longer saved.dps.
    const QString shown = unwritable ? Path("gone/saved.dps") : path;
    QCOMPARE(ui_.prompts[0],
             QStringLiteral("单片机仿真文件%1的内容已经被更改,\r\n是否保存更改?").arg(shown));
    // Reads saved.dps in every row. In the failing row the document has another path, so this file
    // must keep its old bytes there too.
    QCOMPARE(ReadAll(path) != before, written);
    // Going on leaves New's empty circuit; staying keeps both the MCU and the LED.
    QCOMPARE(circuit().size(), goesOn ? size_t(0) : size_t(2));
    QCOMPARE(doc_->currentFile(), goesOn ? QString() : shown);
    QCOMPARE(ui_.errors.size(), unwritable ? 1 : 0);
    if (unwritable) {
      QVERIFY2(ui_.errors[0].contains(shown), qPrintable(ui_.errors[0]));
      // A failed save must not count as a save, or the next close would drop the change without
      // asking.
      QVERIFY(doc_->ProjectModified());
    }
  }

  void untitledCircuitAlwaysPromptsAndEmptyCanvasNever() {
    QVERIFY(doc_->CloseQuery());  // empty: no prompt
    QVERIFY(ui_.prompts.isEmpty());
    circuit().Place(Item(14));
    // No answer is queued for this prompt, and New goes on: the circuit falls from one component
    // to none, and the Place below brings it back to one, the size checked at the end.
    doc_->New();  // nothing changed since New, but untitled with a component
    QCOMPARE(ui_.prompts.size(), 1);
    QCOMPARE(ui_.prompts[0], QStringLiteral("单片机仿真文件的内容已经被更改,\r\n是否保存更改?"));
    // Yes, then cancelling the save dialog: nothing was saved, so nothing is thrown away.
    circuit().Place(Item(14));
    ui_.answers = {SaveAnswer::Yes};
    // An empty path is a cancelled save dialog. CloseQuery must then return false although the
    // answer was Yes.
    ui_.paths = {QString()};
    QVERIFY(!doc_->CloseQuery());
    QCOMPARE(circuit().size(), size_t(1));
  }

  // The circuit now differs from the file, yet nothing is asked: an empty canvas closes without a
  // prompt even when the document has a name.
  void titledDocumentEmptiedByHandClosesWithoutPrompt() {
    SavedProject();
    circuit().RemoveAllComponents();
    QVERIFY(doc_->CloseQuery());
    QVERIFY(ui_.prompts.isEmpty());
  }

  void openReadsTheCircuitAndClearsThePanes() {
    const QString path = SavedProject();
    QVERIFY(doc_->New());
    // Both spies are made after New, so signals from New are not counted and the single emission
    // of each below belongs to Open.
    QSignalSpy panes(doc_.get(), &ProjectDocument::panesCleared);
    QSignalSpy reset(doc_.get(), &ProjectDocument::circuitReset);
    ui_.paths = {path};
    QVERIFY(doc_->Open());
    QCOMPARE(circuit().size(), size_t(2));
    QCOMPARE(circuit().wires().size(), size_t(1));
    QCOMPARE(circuit().at(1).x, 300);
    QCOMPARE(doc_->currentFile(), path);
    QVERIFY(!doc_->ProjectModified());
    QCOMPARE(panes.size(), 1);
    QCOMPARE(reset.size(), 1);
  }

  // These three cases are refused without an error message, unlike a file that exists with the
  // right extension but cannot be read.
  void openRefusesWrongExtensionAndMissingFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("wrong extension") << "saved.txt";
    QTest::newRow("missing file") << "nowhere.dps";
    QTest::newRow("cancelled") << "";
  }
  void openRefusesWrongExtensionAndMissingFile() {
    QFETCH(QString, name);
    const QString path = SavedProject();
    // The copy holds a valid project, so only its extension can be the reason for the refusal.
    // QFile::copy does not overwrite, so later rows keep the copy made by the first.
    QFile::copy(path, Path("saved.txt"));
    ui_.paths = {name.isEmpty() ? QString() : dir_.filePath(name)};
    QVERIFY(!doc_->Open());
    QCOMPARE(circuit().size(), size_t(2));
    QCOMPARE(doc_->currentFile(), path);
    QVERIFY(ui_.errors.isEmpty());
  }

  void brokenFileIsReportedAndKeepsTheCircuit_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not XML") << QByteArray("this is no project");
    QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?>\r\n<OVELSIMU>\r\n  <COMP>");
    QTest::newRow("empty") << QByteArray();
  }
  // The No answer gives up the unsaved change, but only for an open that succeeds. The file must
  // therefore be read in full before the circuit is touched: after the failure the circuit, its
  // file name and its modified state are all as before.
  void brokenFileIsReportedAndKeepsTheCircuit() {
    QFETCH(QByteArray, bytes);
    const QString path = SavedProject();
    circuit().at(0).x = 5;  // unsaved change
    const std::string before = ovel::WriteProjectXml(circuit());
    const QString broken = Path("broken.dps");
    WriteAll(broken, bytes);
    ui_.answers = {SaveAnswer::No};
    ui_.paths = {broken};
    QVERIFY(!doc_->Open());
    QCOMPARE(ui_.errors.size(), 1);
    QVERIFY2(ui_.errors[0].contains(broken), qPrintable(ui_.errors[0]));
    // Comparing the whole project text covers parts, positions and wires at once, not just the
    // number of components.
    QCOMPARE(ovel::WriteProjectXml(circuit()), before);
    QCOMPARE(doc_->currentFile(), path);
    QVERIFY(doc_->ProjectModified());  // still the unsaved change
  }

  // A FIFO would block the opening for ever and a device or a huge file would fill the
  // memory: each is refused at once with its reason, as project and as program.
  void filesThatNeverEndAreRefused() {
    const QString fifo = Path("fifo.dps");
    // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here,
    // so a plain open would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString huge = Path("huge.dps");
    WriteAll(huge, "<");
    // Growing the file by resize gives it a size one byte over the limit without writing that many
    // bytes.
    QVERIFY(QFile::resize(huge, qint64(ovel::kMaxProjectBytes) + 1));
    const QString path = SavedProject();
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("VUDORUZER"));
    ProgramDocument program(editor, ui_);
    // Each path goes to both readers, project first, so errors[0] is the project's message and
    // errors[1] the program's. The FIFO and the device are not regular files; the huge file is
    // one, so its size has to stop it.
    for (const QString& file : {fifo, QStringLiteral("/dev/zero"), huge}) {
      ui_.errors.clear();
      QVERIFY(!doc_->OpenFile(file));
      QVERIFY(!program.Load(file));
      QCOMPARE(ui_.errors.size(), 2);
      QVERIFY2(ui_.errors[0].contains(file + QStringLiteral(": ")), qPrintable(ui_.errors[0]));
      QVERIFY2(ui_.errors[1].contains(QStringLiteral("not a regular file")) ||
                   ui_.errors[1].contains(QStringLiteral("too large for a program")),
               qPrintable(ui_.errors[1]));
    }
    QCOMPARE(doc_->currentFile(), path);
    QCOMPARE(editor.toPlainText(), QStringLiteral("VUDORUZER"));
  }

  // What of an opened file the circuit does not hold is told, once, naming its lines.
  void whatAFileLosesIsToldWhenItOpens() {
    const QString file = Path("odd.dps");
    WriteAll(file,
             "<OVELSIMU><COMP>\n<r><a TYPE=\"6\"><POSX>1.5</POSX><POSY>2</POSY></a></r>\n"
             "</COMP></OVELSIMU>");
    QVERIFY(doc_->OpenFile(file));
    QCOMPARE(ui_.errors.size(), 1);
    QVERIFY2(ui_.errors[0].contains(QStringLiteral("line 2: component record 0: POSX \"1.5\"")),
             qPrintable(ui_.errors[0]));
    QCOMPARE(circuit().size(), size_t(1));
  }

  // The file name and the saved state may change only once the write has succeeded. Here the
  // folder does not exist, so the document keeps its old path and still counts as modified.
  void failedSaveKeepsDocumentState() {
    const QString path = SavedProject();
    circuit().at(0).x = 9;
    ui_.paths = {Path("no-such-folder/x.dps")};
    QVERIFY(!doc_->SaveAs());
    QCOMPARE(ui_.errors.size(), 1);
    QVERIFY(ui_.errors[0].contains(QStringLiteral("x.dps")));
    QCOMPARE(doc_->currentFile(), path);
    QVERIFY(doc_->ProjectModified());
  }

  void programTextIsReadAsUtf8OrGb18030() {
    const QString text = QStringLiteral("VUDORUZER\n10 PRINT \"灯亮\"");
    QStringEncoder gb("GB18030");
    QVERIFY(gb.isValid());
    const QByteArray gbBytes = gb.encode(text);
    // Guards the test itself: ASCII text has the same bytes in both encodings, and then the
    // GB18030 branch would not be tried.
    QVERIFY(gbBytes != text.toUtf8());
    // The second form starts with the UTF-8 byte order mark, which must not show up in the decoded
    // text.
    for (const QByteArray& bytes : {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), gbBytes}) {
      QString decoded, error;
      QVERIFY(DecodeProgramText(bytes, decoded, error));
      QCOMPARE(decoded, text);
    }
    // "\r\n" is one line break, while a lone "\r" or "\n" is one each. The break at the end adds
    // no empty fifth line.
    QCOMPARE(SplitLines(QStringLiteral("a\r\nb\rc\nd\r\n")), (QStringList{"a", "b", "c", "d"}));
  }

  void undecodableProgramIsReportedAndKeepsTheEditor() {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("VUDORUZER"));
    ProgramDocument program(editor, ui_);
    const QString file = Path("garbage.txt");
    // These bytes are valid neither as UTF-8 nor as GB18030. Decoding has to fail before the
    // editor is touched, so its old text stays.
    WriteAll(file, QByteArray("\xFF\xFF\xFF\x80\x30", 5));
    QVERIFY(!program.Load(file));
    QCOMPARE(ui_.errors.size(), 1);
    QVERIFY(ui_.errors[0].contains(file));
    QCOMPARE(editor.toPlainText(), QStringLiteral("VUDORUZER"));
  }

  void programOpenAndSaveRoundTrip() {
    QPlainTextEdit editor;
    ProgramDocument program(editor, ui_);
    const QString file = Path("prog.txt");
    WriteAll(file, QByteArray("VUDORUZER\r\n10 DDRB 1\r\n"));
    ui_.paths = {file};
    QVERIFY(program.Open());
    // Loading turns CRLF into the editor's line breaks and drops the last one. Saving does the
    // reverse, so the three lines come back with CRLF after each, the last included.
    QCOMPARE(editor.toPlainText(), QStringLiteral("VUDORUZER\n10 DDRB 1"));
    editor.appendPlainText(QStringLiteral("20 PRINT \"好\""));
    // Save writes back to the file it came from, without a dialog; Save As asks.
    QVERIFY(program.Save());
    // The one dialog counted is the one from Open.
    QCOMPARE(ui_.dialogsShown, 1);
    const QByteArray written =
        QStringLiteral("VUDORUZER\r\n10 DDRB 1\r\n20 PRINT \"好\"\r\n").toUtf8();
    QCOMPARE(ReadAll(file), written);
    ui_.paths = {Path("out.txt")};
    QVERIFY(program.SaveAs());
    // Save As offers the file the program came from as the starting name; only after the write
    // does the program take over the new one.
    QCOMPARE(ui_.proposedPrograms, QStringList{file});
    QCOMPARE(ReadAll(Path("out.txt")), written);
    QCOMPARE(program.currentFile(), Path("out.txt"));
    // A file that cannot be read leaves the editor as it was.
    QVERIFY(!program.Load(Path("missing.txt")));
    QCOMPARE(ui_.errors.size(), 1);
    QVERIFY(editor.toPlainText().startsWith(QStringLiteral("VUDORUZER")));
  }

  // Every operation that clears or replaces the program pane asks about a typed program
  // after the circuit's question: Cancel keeps everything, No lets it go, Yes saves it
  // (a cancelled dialog after Yes cancels the operation). Real keys and clicks.
  void typedProgramIsAskedAboutBeforeItGoes_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<QString>("dialogPath");  // the program's save dialog after Yes
    QTest::addColumn<bool>("textStays");
    // Four operations with four answers each make 16 rows. An empty `dialogPath` under Yes means
    // the save dialog is cancelled, so the text stays just as after Cancel.
    for (const char* op : {"new", "open", "openProgram", "exit"}) {
      QTest::addRow("%s cancel", op) << op << SaveAnswer::Cancel << "" << true;
      QTest::addRow("%s no", op) << op << SaveAnswer::No << "" << false;
      QTest::addRow("%s yes, dialog cancelled", op) << op << SaveAnswer::Yes << "" << true;
      QTest::addRow("%s yes, saved", op) << op << SaveAnswer::Yes << "kept.txt" << false;
    }
  }
  void typedProgramIsAskedAboutBeforeItGoes() {
    QFETCH(QString, operation);
    QFETCH(SaveAnswer, answer);
    QFETCH(QString, dialogPath);
    QFETCH(bool, textStays);
    const QString other = Path("other.dps");
    WriteAll(other,
             "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<OVELSIMU>\r\n</OVELSIMU>\r\n");
    const QString otherProgram = Path("other-program.txt");
    WriteAll(otherProgram, "VUDORUZER\r\n10 END\r\n");
    const QString kept = dialogPath.isEmpty() ? QString() : Path(dialogPath.toUtf8().constData());
    // An earlier row may have left kept.txt in the shared folder. Without removing it, the check
    // at the end could pass on that old file.
    QFile::remove(kept);

    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    QPlainTextEdit& editor = w.memoEditor();
    editor.setFocus();
    QTest::keyClicks(&editor, QStringLiteral("VUDORUZER"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("10 DDRB 1"));
    // Read back from the editor, so that the comparisons below hold whatever the editor makes of
    // the keys.
    const QString typed = editor.toPlainText();
    QVERIFY(w.program().HasUnsavedChanges());
    QCOMPARE(w.statusLine().unsaved(), QStringLiteral("程序未保存"));

    // The canvas is empty: only the program is asked about. The file dialogs answer in
    // order: the program's save dialog (after Yes) first, then the open dialog.
    ui.answers = {answer};
    // An empty `kept` is queued as well: it is the cancelled dialog. For "open" with a saved
    // program the queue is kept.txt, then other.dps.
    if (answer == SaveAnswer::Yes) ui.paths << kept;
    if (operation == "open") ui.paths << other;
    if (operation == "openProgram") ui.paths << otherProgram;
    if (operation == "new") {
      QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    } else if (operation == "open") {
      QTest::mouseClick(w.buttons().open, Qt::LeftButton);
    } else if (operation == "openProgram") {
      QTest::mouseClick(w.buttons().openProgram, Qt::LeftButton);
    } else {
      QTest::mouseClick(w.buttons().exit, Qt::LeftButton);
    }
    QCOMPARE(ui.prompts.size(), 1);
    QVERIFY(ui.prompts[0].startsWith(QStringLiteral("VUDORUZER程序")));
    if (textStays) {
      QCOMPARE(editor.toPlainText(), typed);
      QVERIFY(w.program().HasUnsavedChanges());
      QCOMPARE(w.isVisible(), true);
      QVERIFY(w.windowTitle() == QStringLiteral("Ovel单片机仿真 V3.0版"));
    } else {
      // Only openProgram has a known new text, so the exact text is checked there and the other
      // operations just have to lose the typed one.
      QVERIFY(editor.toPlainText() != typed);
      if (operation == "openProgram") QCOMPARE(editor.toPlainText(), "VUDORUZER\n10 END");
      if (operation == "open") QVERIFY(w.windowTitle().endsWith(QStringLiteral("other.dps")));
      if (operation == "exit") QVERIFY(!w.isVisible());
    }
    if (!kept.isEmpty()) QCOMPARE(ReadAll(kept), QByteArray("VUDORUZER\r\n10 DDRB 1\r\n"));
  }

  // The No given for the circuit must not clear it at once. Both questions are asked before
  // anything is thrown away, so a Cancel at the second still finds the placed part and the typed
  // text.
  void theCircuitIsAskedAboutFirstAndACancelAtTheProgramKeepsBoth() {
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    ClickPalette(w, 14);
    QTest::keyClicks(&w.memoEditor(), QStringLiteral("VUDORUZER"));
    QCOMPARE(w.statusLine().unsaved(), QStringLiteral("电路和程序未保存"));
    ui.answers = {SaveAnswer::No, SaveAnswer::Cancel};
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(ui.prompts.size(), 2);
    QVERIFY(ui.prompts[0].startsWith(QStringLiteral("单片机仿真文件")));
    QVERIFY(ui.prompts[1].startsWith(QStringLiteral("VUDORUZER程序")));
    QCOMPARE(w.simulator().circuit().size(), size_t(1));
    QCOMPARE(w.memoEditor().toPlainText(), QStringLiteral("VUDORUZER"));
  }

  // The examples' convention: NAME.txt beside NAME.dps comes with it; the first save of a
  // program for a titled project proposes that name, and the next save asks nothing.
  void aProjectBringsItsProgramAndProposesItsName() {
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    ClickPalette(w, 14);
    ui.answers = {};
    // The first of two dialogs, for the project; the second gives the program its name. The later
    // save reuses that name, so the count stays at two.
    ui.paths = {Path("lamp.dps")};
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClicks(&w.memoEditor(), QStringLiteral("VUDORUZER"));
    ui.paths = {Path("lamp.txt")};
    QTest::mouseClick(w.buttons().saveProgram, Qt::LeftButton);
    QCOMPARE(ui.proposedPrograms, QStringList{Path("lamp.txt")});
    QCOMPARE(ReadAll(Path("lamp.txt")), QByteArray("VUDORUZER\r\n"));
    // One added space is enough to make the program unsaved again, and it shows in the file's
    // bytes below.
    QTest::keyClicks(&w.memoEditor(), QStringLiteral(" "));
    QTest::mouseClick(w.buttons().saveProgram, Qt::LeftButton);
    QCOMPARE(ui.dialogsShown, 2);
    QCOMPARE(ReadAll(Path("lamp.txt")), QByteArray("VUDORUZER \r\n"));
    QVERIFY(w.statusLine().unsaved().isEmpty());

    // New, then Open of lamp.dps: its program comes with it; one without clears the pane.
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(w.memoEditor().toPlainText().isEmpty());
    ui.paths = {Path("lamp.dps")};
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.memoEditor().toPlainText(), QStringLiteral("VUDORUZER "));
    QCOMPARE(w.program().currentFile(), Path("lamp.txt"));
    QVERIFY(ui.prompts.isEmpty());
    // The copy has no alone.txt beside it, so opening it must empty the pane and also forget
    // lamp.txt; otherwise the next save would write into the other project's program.
    QVERIFY(QFile::copy(Path("lamp.dps"), Path("alone.dps")));
    ui.paths = {Path("alone.dps")};
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(w.memoEditor().toPlainText().isEmpty());
    QVERIFY(w.program().currentFile().isEmpty());
  }

  void savePromptBoxHasThreeButtons() {
    SavePrompt box(QStringLiteral("单片机仿真文件的内容已经被更改,\r\n是否保存更改?"), nullptr);
    QCOMPARE(box.windowTitle(), QStringLiteral("系统提示"));
    QCOMPARE(box.icon(), QMessageBox::Warning);
    // The prompt text is given with "\r\n", and the box shows it with a plain "\n".
    QCOMPARE(box.text(), QStringLiteral("单片机仿真文件的内容已经被更改,\n是否保存更改?"));
    QStringList captions;
    for (QAbstractButton* b : box.buttons()) captions << b->text();
    QCOMPARE(captions.size(), 3);
    QVERIFY(captions.contains(QStringLiteral("是")) && captions.contains(QStringLiteral("否")) &&
            captions.contains(QStringLiteral("取消")));
    QCOMPARE(box.defaultButton()->text(), QStringLiteral("是"));
    QCOMPARE(box.escapeButton()->text(), QStringLiteral("取消"));
    // Has to be set up before Ask(), which blocks until the box is closed.
    AnswerModal(QStringLiteral("否"));
    QCOMPARE(box.Ask(), SaveAnswer::No);
    // Escape (and closing the box) is Cancel.
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QCOMPARE(box.Ask(), SaveAnswer::Cancel);
  }

  void windowCloseAsksAndCancelKeepsItOpen() {
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    ClickPalette(w, 14);
    ui.answers = {SaveAnswer::Cancel};
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(w.simulator().circuit().size(), size_t(1));
    ui.answers = {SaveAnswer::No};
    QVERIFY(w.close());
    // An accepted close also empties the document, so the circuit and the caption are those of a
    // new one although the window object lives on.
    QCOMPARE(w.simulator().circuit().size(), size_t(0));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovel单片机仿真 V3.0版"));
  }

  void draggingABodyAwayAndBackLeavesTheDocumentUnmodified() {
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    ClickPalette(w, 14);
    ui.paths = {Path("dragged.dps")};
    w.buttons().save->click();
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovel单片机仿真 V3.0版 - dragged.dps"));
    SchematicCanvas& canvas = w.canvas();
    Drag(canvas, {100, 100}, {160, 130});
    QVERIFY(w.project().ProjectModified());
    // The second drag starts where the first one put the body, 60 right and 30 down; started at
    // the old place it would miss that offset.
    Drag(canvas, {160, 130}, {100, 100});
    QCOMPARE(w.simulator().circuit().at(0).x, 0);
    QVERIFY(!w.project().ProjectModified());
    QVERIFY(w.close());  // titled and unchanged: no prompt
    QVERIFY(ui.prompts.isEmpty());
  }

  // No fake is installed here, so the prompt and the file dialog are the real ones.
  void exitWithYesAndATypedTxtNameSavesAsDps() {
    // The user's road: place a part, press 退出, answer 是, type a name ending in .txt
    // into the save dialog and press Enter.
    TFormOvelSimu w;
    FinishStart(w);
    ClickPalette(w, 14);
    const QString typed = Path("typed.txt");
    AnswerModal(QStringLiteral("是"));
    // Both handlers wait before the click. The first answers the message box; this one ignores
    // that box, as it is no QFileDialog, and acts once the file dialog is the active modal window.
    WhenDialog<QFileDialog>([this](QWidget* dialog) {
      // The user has browsed to the folder; typing a name there and Enter saves.
      static_cast<QFileDialog*>(dialog)->setDirectory(dir_.path());
      // "fileNameEdit" is the object name of the input line in Qt's own file dialog. A native
      // system dialog has no such child, and the check below would fail.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      QTest::keyClicks(name, QStringLiteral("typed.txt"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(w.buttons().exit, Qt::LeftButton);
    QTRY_VERIFY(!w.isVisible());
    // "typed.txt" must be saved as "typed.txt.dps", and reading that file back proves it is a
    // whole project and not just a name on disk.
    QVERIFY(!QFile::exists(typed));
    ovel::LoadedProject loaded;
    ovel::ProjectError error;
    QVERIFY2(ovel::ReadProjectFile(QFile::encodeName(typed + ".dps").toStdString(), loaded, error),
             error.message.c_str());
    QCOMPARE(loaded.circuit->size(), size_t(1));
  }

  // Yes followed by a rejected file dialog has saved nothing, so leaving must be called off, with
  // the window and the placed part kept.
  void exitWithYesAndACancelledDialogStaysOpen() {
    TFormOvelSimu w;
    FinishStart(w);
    ClickPalette(w, 14);
    AnswerModal(QStringLiteral("是"));
    WhenDialog<QFileDialog>([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    QTest::mouseClick(w.buttons().exit, Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(w.simulator().circuit().size(), size_t(1));
  }

  void windowOpenOfBrokenFileKeepsTheCanvas() {
    TFormOvelSimu w;
    FinishStart(w);
    ClickPalette(w, 14);
    ClickPalette(w, 7);
    const QString broken = Path("broken2.dps");
    WriteAll(broken, "<OVELSIMU><COMP>");
    FakeDocumentUi ui;
    // The two placed parts are unsaved, so Open asks first. No lets it go on to the file, whose
    // missing end tags make the read fail.
    ui.answers = {SaveAnswer::No};
    ui.paths = {broken};
    w.SetDocumentUi(ui);
    w.buttons().open->click();
    QCOMPARE(ui.errors.size(), 1);
    QCOMPARE(w.simulator().circuit().size(), size_t(2));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ovel单片机仿真 V3.0版"));
  }
};

// QTEST_MAIN creates the QApplication that the widgets need and then runs the private slots in the
// order they are declared.
QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
