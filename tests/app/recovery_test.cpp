// Copies of unsaved work, their removal, the offer at the next start, and ending on a
// signal without losing anything.
#include <QDir>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "documents/crash_recovery.h"
#include "documents/project_document.h"
#include "documents/recovery_store.h"
#include "kinds/registry.h"
#include "quit_signals.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

const ovel::PaletteItem& Item(int n) {
  return *ovel::PaletteByItem(n);
}

// The folders of copies under a recovery root that hold a whole copy.
QStringList Copies(const QString& root) {
  QStringList out;
  const QDir dir(root);
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (QFile::exists(dir.filePath(name + QStringLiteral("/about.json"))))
      out << dir.filePath(name);
  return out;
}

// Answers the recovery question by raising a signal and waiting, as a dialog's own event
// loop does, until it has been handled; the question then ends without an answer.
class SignalledUi : public FakeDocumentUi {
 public:
  SignalledUi(ovelquit::QuitSignals& quit, int sig) : quit_(quit), sig_(sig) {}
  bool AskRecover(const QString& text) override {
    recoverQuestions << text;
    QSignalSpy handled(&quit_, &ovelquit::QuitSignals::requested);
    std::raise(sig_);
    signalled = handled.wait(10000);
    return false;
  }
  bool signalled = false;

 private:
  ovelquit::QuitSignals& quit_;
  int sig_;
};

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString root_;
  ovel::Simulator sim_;
  FakeDocumentUi ui_;
  std::unique_ptr<ProjectDocument> doc_;
  std::unique_ptr<QPlainTextEdit> program_;
  std::unique_ptr<CrashRecovery> recovery_;

  // A recovery as the desktop program has one, over its own document and program pane.
  struct Session {
    ovel::Simulator sim;
    FakeDocumentUi ui;
    ProjectDocument doc{sim, ui};
    QPlainTextEdit program;
    CrashRecovery recovery;
    explicit Session(const QString& root) : recovery(doc, program, root) {}
  };

  // A session that ended on a signal with unsaved work: MCU and LED0 (at x 120) and an
  // unsaved program text, belonging to `file` (empty: untitled).
  void LeaveCopy(const QString& program, const QString& file) { LeaveCopyIn(root_, program, file); }
  static void LeaveCopyIn(const QString& root, const QString& program, const QString& file) {
    Session crashed(root);
    crashed.sim.circuit().Place(Item(14));
    crashed.sim.circuit().Place(Item(7))->x = 120;
    crashed.program.setPlainText(program);
    crashed.program.document()->setModified(true);
    if (!file.isEmpty()) QVERIFY(crashed.doc.OpenRecovered(file, crashed.doc.WriteText()));
    crashed.recovery.KeepForNextStart();
  }

 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    QVERIFY(dir_.isValid());
    // The windows keep their copies in the user's data folder: a scratch one here.
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8());
  }
  void init() {
    static int n = 0;
    root_ = dir_.filePath(QStringLiteral("recovery%1").arg(++n));
  }

  void theCopyFollowsUnsavedWork() {
    Session s(root_);
    s.recovery.Update();
    QVERIFY(Copies(root_).isEmpty());  // nothing unsaved, nothing copied
    s.sim.circuit().Place(Item(14));
    s.recovery.Update();
    QCOMPARE(Copies(root_).size(), 1);
    // Saving removes it; an unsaved program text brings it back; saving that removes it.
    s.ui.paths = {dir_.filePath(QStringLiteral("a.dps")), dir_.filePath(QStringLiteral("a.txt"))};
    QVERIFY(s.doc.Save());
    QVERIFY(Copies(root_).isEmpty());
    s.program.setPlainText(QStringLiteral("VUDORUZER"));
    s.program.document()->setModified(true);
    s.recovery.Update();
    QCOMPARE(Copies(root_).size(), 1);
    QFile about(Copies(root_)[0] + QStringLiteral("/about.json"));
    QVERIFY(about.open(QIODevice::ReadOnly));
    QVERIFY(about.readAll().contains("a.dps"));
    s.program.document()->setModified(false);
    QVERIFY(Copies(root_).isEmpty());
    // Discarding at the prompt (否) removes it too.
    s.sim.circuit().at(0).x = 50;
    s.recovery.Update();
    QCOMPARE(Copies(root_).size(), 1);
    s.ui.answers = {SaveAnswer::No};
    QVERIFY(s.doc.New());
    QVERIFY(Copies(root_).isEmpty());
  }

  // A copy that cannot be written (here the copies' folder is a file; a full disk or a
  // read-only data folder alike) is told once, tried again at each change, and the
  // message goes when a copy is written again.
  void aCopyThatCannotBeWrittenIsToldOnce() {
    QFile blocker(root_);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Session s(root_);
    QSignalSpy told(&s.recovery, &CrashRecovery::copyFailureChanged);
    s.sim.circuit().Place(Item(14));
    s.recovery.Update();
    QCOMPARE(told.size(), 1);
    QVERIFY(!told[0][0].toString().isEmpty());
    s.sim.circuit().at(0).x = 40;
    s.recovery.Update();
    s.recovery.UpdateInBackground();
    s.recovery.store();  // waits for the copy's thread
    QCOMPARE(told.size(), 1);
    QVERIFY(QFile::remove(root_));
    s.recovery.Update();  // the same text: still tried, since the last copy failed
    QCOMPARE(told.size(), 2);
    QVERIFY(told[1][0].toString().isEmpty());
    QCOMPARE(Copies(root_).size(), 1);
  }

  void theTimerCopiesAtItsInterval() {
    Session s(root_);
    s.recovery.SetInterval(1);
    s.sim.circuit().Place(Item(7));
    QTRY_COMPARE_WITH_TIMEOUT(Copies(root_).size(), 1, 3000);
  }

  void aCleanEndRemovesTheCopyAndASignalEndKeepsIt() {
    {
      Session s(root_);
      s.sim.circuit().Place(Item(14));
      s.recovery.Update();
      QCOMPARE(Copies(root_).size(), 1);
    }
    QVERIFY(Copies(root_).isEmpty());
    {
      Session s(root_);
      s.sim.circuit().Place(Item(14));
      s.recovery.KeepForNextStart();
    }
    QCOMPARE(Copies(root_).size(), 1);
  }

  void theNextStartOffersTheCopy() {
    LeaveCopy(QStringLiteral("VUDORUZER\n10 REM \"PRINT 1\""),
              QStringLiteral("/projects/lamp.dps"));
    // No: the copy is deleted and nothing opens.
    {
      Session next(root_);
      next.ui.recoverAnswers = {false};
      QVERIFY(!next.recovery.OfferRecovered(next.ui));
      QCOMPARE(next.ui.recoverQuestions.size(), 1);
      QVERIFY(next.ui.recoverQuestions[0].contains(QStringLiteral("/projects/lamp.dps")));
      QCOMPARE(next.sim.circuit().size(), size_t(0));
    }
    QVERIFY(Copies(root_).isEmpty());
  }

  void yesOpensTheCopyAsAModifiedDocument() {
    LeaveCopy(QStringLiteral("VUDORUZER"), {});
    Session next(root_);
    next.ui.recoverAnswers = {true};
    QVERIFY(next.recovery.OfferRecovered(next.ui));
    QCOMPARE(next.sim.circuit().size(), size_t(2));
    QCOMPARE(next.sim.circuit().at(1).x, 120);
    QCOMPARE(next.doc.currentFile(), QString());  // it was untitled
    QVERIFY(next.doc.HasUnsavedChanges());
    QCOMPARE(next.program.toPlainText(), QStringLiteral("VUDORUZER"));
    // The old copy is gone; the work is kept again under this session.
    QCOMPARE(Copies(root_).size(), 1);
    QVERIFY(!next.recovery.OfferRecovered(next.ui));  // its own copy is not offered
  }

  void aCopyOfARunningProgramIsNotOffered() {
    Session running(root_);
    running.sim.circuit().Place(Item(14));
    running.recovery.Update();
    Session other(root_);
    other.ui.recoverAnswers = {true};
    QVERIFY(!other.recovery.OfferRecovered(other.ui));
    QVERIFY(other.ui.recoverQuestions.isEmpty());
  }

  // Another start makes its folder a moment after locking it: a start looking for
  // orphans in that moment neither offers nor removes the empty folder.
  void aFolderJustMadeByALivingProgramIsLeftAlone() {
    RecoveryStore living(root_);
    QString error;
    QVERIFY2(living.Write({}, "<OVELSIMU/>", QStringLiteral("VUDORUZER"), error),
             qPrintable(error));
    const QStringList folders = QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    const QString folder = QDir(root_).filePath(folders[0]);
    // What the folder looks like before its first copy: made and locked, still empty.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
      QFile::remove(folder + '/' + name);
    QVERIFY(RecoveryStore(root_).Orphans().empty());
    QVERIFY(QDir(folder).exists());
  }

  // A typed program is kept until it is saved or knowingly let go: closing the window
  // asks about it, and only 否 (or a save) removes the copy.
  void theCopyOfATypedProgramStaysUntilItIsLetGo() {
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    QTest::keyClicks(&w.memoEditor(), QStringLiteral("VUDORUZER"));
    w.recovery().Update();
    QVERIFY(w.recovery().store().hasCopy());
    ui.answers = {SaveAnswer::Cancel};
    QVERIFY(!w.close());
    QVERIFY(w.recovery().store().hasCopy());
    ui.answers = {SaveAnswer::Yes};  // and the save dialog is cancelled
    QVERIFY(!w.close());
    QVERIFY(w.recovery().store().hasCopy());
    ui.answers = {SaveAnswer::No};
    QVERIFY(w.close());
    QVERIFY(!w.recovery().store().hasCopy());
    QCOMPARE(ui.prompts.size(), 3);
  }

  // A logout, a shutdown or Ctrl+C while the recovery question is showing ends the
  // question: that is no answer, and the copy stays for the next start.
  void aSignalDuringTheRecoveryQuestionKeepsTheCopy() {
    ovelquit::QuitSignals quit;
    QVERIFY(quit.installed());
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
      auto window = std::make_unique<TFormOvelSimu>();
      FinishStart(*window);
      const QString root = window->recovery().store().root();
      for (const QString& c : Copies(root)) QDir(c).removeRecursively();
      LeaveCopyIn(root, QStringLiteral("VUDORUZER"), {});
      QCOMPARE(Copies(root).size(), 1);
      connect(&quit, &ovelquit::QuitSignals::requested, window.get(),
              &TFormOvelSimu::QuitWithoutQuestions);
      // The question is up (its event loop runs) when the signal comes.
      SignalledUi ui(quit, sig);
      window->SetDocumentUi(ui);
      QVERIFY(!window->OfferRecovery());
      QCOMPARE(ui.recoverQuestions.size(), 1);
      QVERIFY(ui.signalled);
      window.reset();
      QCOMPARE(Copies(root).size(), 1);
      TFormOvelSimu next;
      FakeDocumentUi nextUi;
      next.SetDocumentUi(nextUi);
      nextUi.recoverAnswers = {true};
      QVERIFY(next.OfferRecovery());
      for (const QString& c : Copies(root)) QDir(c).removeRecursively();
    }
  }

  void aSignalClosesTheWindowWithoutQuestionsAndKeepsTheWork() {
    ovelquit::QuitSignals quit;
    QVERIFY(quit.installed());
    auto window = std::make_unique<TFormOvelSimu>();
    FinishStart(*window);
    FakeDocumentUi ui;
    window->SetDocumentUi(ui);
    connect(&quit, &ovelquit::QuitSignals::requested, window.get(),
            &TFormOvelSimu::QuitWithoutQuestions);
    ClickPalette(*window, 14);
    const QString root = window->recovery().store().root();
    const int before = Copies(root).size();
    QSignalSpy asked(&quit, &ovelquit::QuitSignals::requested);
    std::raise(SIGTERM);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked[0][0].toInt(), SIGTERM);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(ui.prompts.isEmpty());  // no question asked
    window.reset();
    const QStringList copies = Copies(root);
    QCOMPARE(copies.size(), before + 1);
    // The next start offers it (and this test removes what it left).
    TFormOvelSimu next;
    FakeDocumentUi nextUi;
    next.SetDocumentUi(nextUi);
    nextUi.recoverAnswers = {true};
    QVERIFY(next.OfferRecovery());
    QCOMPARE(next.simulator().circuit().size(), size_t(1));
    for (const QString& c : Copies(root)) QDir(c).removeRecursively();
  }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
