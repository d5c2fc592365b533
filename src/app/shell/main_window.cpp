#include "shell/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/delete_dialog.h"
#include "dialogs/line_style_dialog.h"
#include "dialogs/qt_document_ui.h"
#include "documents/crash_recovery.h"
#include "documents/program_document.h"
#include "documents/project_document.h"
#include "monitor/rewind_controls.h"
#include "monitor/run_watch.h"
#include "monitor/watch_controls.h"
#include "program/program_editor.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "shell/display_text.h"
#include "shell/fit_caption.h"
#include "shell/instrument_windows.h"
#include "shell/palette_widget.h"
#include "shell/sound_system.h"
#include "shell/status_line.h"
#include "shell/texts.h"
#include "shell/toolbar_shortcuts.h"
#include "shell/window_menus.h"

namespace ovelapp {

TFormOvelSimu::TFormOvelSimu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TFormOvelSimu"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  setFont(font);
  setGeometry(192, 107, 828, 589);

  qtUi_ = std::make_unique<QtDocumentUi>(this);
  ui_ = qtUi_.get();
  deleteDialog_ = new DeleteDialog(this);
  lineDialog_ = new LineStyleDialog(this);
  BuildLayout();

  project_ = std::make_unique<ProjectDocument>(session_.sim, *ui_);
  program_ = std::make_unique<ProgramDocument>(*memoEditor_, *ui_);
  project_->Accompany(*program_);
  editor_ = new SchematicEditor(*canvas_, ticks_, *deleteDialog_, *lineDialog_, project_->history(),
                                this);
  recovery_ =
      std::make_unique<CrashRecovery>(*project_, *memoEditor_, RecoveryStore::DefaultRoot());
  connect(program_.get(), &ProgramDocument::unsavedChanged, recovery_.get(),
          &CrashRecovery::RemoveIfSaved);
  // A recovery copy that cannot be written is shown until one can be written again.
  connect(recovery_.get(), &CrashRecovery::copyFailureChanged, statusLine_,
          [this](const QString& m) {
            m.isEmpty() ? statusLine_->clearMessage() : statusLine_->showMessage(m);
          });

  connect(project_.get(), &ProjectDocument::currentFileChanged, this, &TFormOvelSimu::SetCaption);
  // The pane shows the run control's lines, which go with it; the history, which keeps
  // them too, would bring them back.
  connect(project_.get(), &ProjectDocument::panesCleared, this, [this] {
    session_.run.ClearMessages();
    session_.EndHistory();
  });
  connect(project_.get(), &ProjectDocument::currentFileChanged, program_.get(),
          &ProgramDocument::SetProjectFile);
  connect(project_.get(), &ProjectDocument::unsavedChanged, statusLine_,
          [this] { statusLine_->ShowCircuitUnsaved(project_->HasUnsavedChanges()); });
  auto programUnsaved = [this] { statusLine_->ShowProgramUnsaved(program_->HasUnsavedChanges()); };
  connect(program_.get(), &ProgramDocument::unsavedChanged, statusLine_, programUnsaved);
  // An empty untitled pane counts as unsaved once it holds more than blanks.
  connect(memoEditor_, &QPlainTextEdit::textChanged, statusLine_, programUnsaved);
  // A run never goes on against another document: New and Open end it first.
  connect(project_.get(), &ProjectDocument::circuitReset, this, [this] { session_.EndRun(); });
  connect(project_.get(), &ProjectDocument::circuitReset, editor_, &SchematicEditor::CircuitReset);
  connect(project_.get(), &ProjectDocument::circuitReset, this, &TFormOvelSimu::CircuitChanged);
  connect(project_.get(), &ProjectDocument::circuitReset, this, &TFormOvelSimu::GrowToShowCircuit);
  connect(editor_, &SchematicEditor::circuitEdited, this, &TFormOvelSimu::CircuitChanged);
  // A run whose microcontroller left the canvas ends; undoing brings the part back idle.
  connect(editor_, &SchematicEditor::microcontrollerRemoved, this, [this] { session_.EndRun(); });
  CreateInstrumentWindows();
  connect(palette_, &PaletteWidget::itemClicked, this,
          [this](const ovel::PaletteItem* item) { PlaceFromPalette(*item); });

  SetCaption({});
  // Optional files (recorded phrases) are looked up beside the program.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  StartSound();
  memoMessage_->clear();
  memoEditor_->clear();

  // Two seconds of redraws only, to measure how fast this machine paints.
  ticks_.SetSleep(-1);
  timerPerfTest_.setObjectName(QStringLiteral("TimerPerfTest"));
  timerPerfTest_.setSingleShot(true);
  timerPerfTest_.setInterval(2000);
  connect(&timerPerfTest_, &QTimer::timeout, this, &TFormOvelSimu::TimerPerfTestTimer);
  timerPerfTest_.start();

  runPanel_ = std::make_unique<RunPanel>(*buttons_.run, *buttons_.pause, *buttons_.resume,
                                         *buttons_.stop, *memoMessage_, session_.run);
  session_.run.SetListener(runPanel_.get());
  runPanel_->ButtonsChanged(session_.run.buttons());
  canvas_->ShowWelcome();

  connect(&ticks_, &TickSource::tick, this, &TFormOvelSimu::Tick);
  // Several ticks may run per timer event; the screen is asked once for all of them.
  connect(&ticks_, &TickSource::ticksDone, this, [this] {
    canvas_->RepaintPendingNextFrame();
    if (instrumentWindows_) instrumentWindows_->RefreshThrottled();
  });
  watchControls_ =
      new WatchControls(*findChild<QWidget*>(QStringLiteral("PanelTop")), {190, 238, 742}, *this,
                        session_.run, session_.sim, ticks_, *memoEditor_);
  rewind_ = new RewindControls(*findChild<QWidget*>(QStringLiteral("RewindRow")), *this, session_,
                               *runPanel_);
  connect(rewind_, &RewindControls::moved, this, [this] {
    canvas_->RepaintPendingNextFrame();
    if (instrumentWindows_) instrumentWindows_->RefreshThrottled();
    watchControls_->watch().Refresh();
  });
  connect(&ticks_, &TickSource::ticksDone, rewind_, &RewindControls::Refresh);
  ticks_.SetHold([this] { return rewind_->HoldsTicks(); });
  // The history replays the program it recorded; an edit of the text ends it.
  connect(memoEditor_, &QPlainTextEdit::textChanged, this, [this] { session_.EndHistory(); });
  ticks_.SetEnabled(true);
  new WindowMenus(*this);
}

TFormOvelSimu::~TFormOvelSimu() {
  ticks_.SetEnabled(false);
  recovery_.reset();
  session_.run.SetListener(nullptr);
  // The interpreter must not reach the sound output once it is gone.
  session_.SetSound(nullptr);
  sound_.reset();
  runPanel_.reset();
  // Every child (the editor, the canvas, the status line, the watch controls, the
  // instrument windows, the menus) may refer to the session, which as a member would
  // go before the children QWidget deletes: they go now, while it is still whole.
  // One at a time from the live list: a child may take others with it.
  while (!children().isEmpty()) delete children().constFirst();
  session_.sim.circuit().RemoveAllComponents();
}

void TFormOvelSimu::AddButtons(QWidget* panel) {
  struct ButtonSpec {
    QPushButton* ToolbarButtons::*field;
    const char* name;
    const char* caption;
    int left, width;
  };
  using B = ToolbarButtons;
  const ButtonSpec table[] = {
      {&B::run, "ButtonRUN", QT_TRANSLATE_NOOP("ovelapp", "运行"), 2, 46},
      {&B::pause, "ButtonPAUSE", QT_TRANSLATE_NOOP("ovelapp", "暂停"), 49, 46},
      {&B::resume, "ButtonCONTINUE", QT_TRANSLATE_NOOP("ovelapp", "继续"), 96, 46},
      {&B::stop, "ButtonSTOP", QT_TRANSLATE_NOOP("ovelapp", "停止"), 143, 46},
      {&B::newProject, "ButtonNew", QT_TRANSLATE_NOOP("ovelapp", "新建"), 308, 46},
      {&B::open, "ButtonOpen", QT_TRANSLATE_NOOP("ovelapp", "打开"), 355, 46},
      {&B::save, "ButtonSave", QT_TRANSLATE_NOOP("ovelapp", "保存"), 402, 46},
      {&B::saveAs, "ButtonSaveAs", QT_TRANSLATE_NOOP("ovelapp", "另存"), 449, 46},
      {&B::exit, "ButtonExit", QT_TRANSLATE_NOOP("ovelapp", "退出"), 559, 46},
      {&B::openProgram, "ButtonOpenBas", kOpenProgramCaption, 627, 56},
      {&B::saveProgram, "ButtonSaveBas", kSaveProgramCaption, 684, 56}};
  for (const ButtonSpec& s : table) {
    auto* b = new QPushButton(DisplayLines(Tr(s.caption)), panel);
    b->setObjectName(QString::fromUtf8(s.name));
    b->setGeometry(s.left, 2, s.width, 46);
    buttons_.*s.field = b;
  }
  // The two-line program captions must fit 56 units; the form's 8-point face is wider here.
  FitCaption(*buttons_.openProgram);
  FitCaption(*buttons_.saveProgram);
}

void TFormOvelSimu::ConnectButtons() {
  const ToolbarButtons& b = buttons_;
  connect(b.run, &QPushButton::clicked, this, &TFormOvelSimu::ButtonRUNClick);
  connect(b.pause, &QPushButton::clicked, this, &TFormOvelSimu::ButtonPAUSEClick);
  connect(b.resume, &QPushButton::clicked, this, &TFormOvelSimu::ButtonCONTINUEClick);
  connect(b.stop, &QPushButton::clicked, this, &TFormOvelSimu::ButtonSTOPClick);
  connect(b.exit, &QPushButton::clicked, this, &QWidget::close);
  connect(b.newProject, &QPushButton::clicked, this, [this] { project_->New(); });
  connect(b.open, &QPushButton::clicked, this, [this] { project_->Open(); });
  connect(b.save, &QPushButton::clicked, this, [this] { project_->Save(); });
  connect(b.saveAs, &QPushButton::clicked, this, [this] { project_->SaveAs(); });
  connect(b.openProgram, &QPushButton::clicked, this, [this] { program_->Open(); });
  connect(b.saveProgram, &QPushButton::clicked, this, [this] { program_->Save(); });
}

void TFormOvelSimu::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("PanelTop"));
  top->setFixedHeight(50);
  AddButtons(top);
  outer->addWidget(top);

  auto* splitter1 = new QSplitter(Qt::Horizontal, this);
  splitter1->setObjectName(QStringLiteral("PanelMain"));
  splitter1->setHandleWidth(5);
  splitter1->setChildrenCollapsible(false);
  splitter1->setOpaqueResize(true);

  auto* panelGL = new QWidget(splitter1);
  panelGL->setObjectName(QStringLiteral("PanelGL"));
  panelGL->setMinimumWidth(128);
  auto* glLayout = new QHBoxLayout(panelGL);
  glLayout->setContentsMargins(0, 0, 0, 0);
  glLayout->setSpacing(0);
  palette_ = new PaletteWidget(panelGL);
  palette_->setFixedWidth(145);
  // The canvas fills the rest of the panel above the status line.
  auto* canvasArea = new QWidget(panelGL);
  auto* canvasLayout = new QVBoxLayout(canvasArea);
  canvasLayout->setContentsMargins(0, 0, 0, 0);
  canvasLayout->setSpacing(0);
  canvas_ = new SchematicCanvas(session_.sim, canvasArea);
  statusLine_ = new StatusLine(session_.run, tickMeter_, canvasArea);
  statusLine_->Follow(*canvas_);
  // The rewind's timeline gets a row of its own above the status line while it is shown: the
  // status line has no room left for it at the window's default size.
  auto* rewindRow = new QWidget(canvasArea);
  rewindRow->setObjectName(QStringLiteral("RewindRow"));
  rewindRow->hide();
  canvasLayout->addWidget(canvas_, 1);
  canvasLayout->addWidget(rewindRow);
  canvasLayout->addWidget(statusLine_);
  glLayout->addWidget(palette_);
  glLayout->addWidget(canvasArea, 1);

  auto* splitter2 = new QSplitter(Qt::Vertical, splitter1);
  splitter2->setObjectName(QStringLiteral("PanelEdit"));
  splitter2->setHandleWidth(5);
  splitter2->setChildrenCollapsible(false);
  splitter2->setMinimumWidth(128);
  memoEditor_ = new ProgramEditor(splitter2);
  memoEditor_->setObjectName(QStringLiteral("MemoEditor"));
  memoMessage_ = new QPlainTextEdit(splitter2);
  memoMessage_->setObjectName(QStringLiteral("MemoMessage"));
  memoMessage_->setReadOnly(true);
  for (QPlainTextEdit* memo : {static_cast<QPlainTextEdit*>(memoEditor_), memoMessage_}) {
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  splitter2->setStretchFactor(0, 1);
  splitter2->setStretchFactor(1, 0);
  splitter2->setSizes({589 - 50 - 160 - 5, 160});

  // A larger window is for a larger circuit: the extra width goes to the canvas.
  splitter1->setStretchFactor(0, 1);
  splitter1->setStretchFactor(1, 0);
  splitter1->setSizes({620, 828 - 620 - 5});
  outer->addWidget(splitter1, 1);

  ConnectButtons();
  InstallToolbarShortcuts(*this, buttons_);
}

void TFormOvelSimu::SetDocumentUi(DocumentUi& ui) {
  ui_ = &ui;
  project_->SetUi(ui);
  program_->SetUi(ui);
}

DocumentUi& TFormOvelSimu::documentUi() {
  return *ui_;
}

void TFormOvelSimu::SetCaption(const QString& path) {
  setWindowTitle(WindowCaption(path));
}

void TFormOvelSimu::StartSound() {
  // The phrase files 300..393 are looked up in the WAV folder beside the program.
  session_.run.interpreter().settings().phraseFolder =
      QCoreApplication::applicationDirPath().toStdString();
#if OVEL_HAVE_AUDIO
  sound_ = std::make_unique<SoundSystem>();
  connect(sound_.get(), &SoundSystem::readyChanged, this,
          [this] { session_.SetSound(sound_->output()); });
  sound_->Start();
#endif
}

void TFormOvelSimu::CreateInstrumentWindows() {
#if OVEL_HAVE_INSTRUMENTS
  instrumentWindows_ = new InstrumentWindows(session_.instruments, *this);
  editor_->showInstrument = [this](ClickAction which) { instrumentWindows_->Show(which); };
  editor_->hideInstrument = [this](ClickAction which) { instrumentWindows_->Hide(which); };
#endif
}

void TFormOvelSimu::GrowToShowCircuit() {
  // Room around the bodies for the pin labels and the markers drawn outside them.
  constexpr int kMargin = 16;
  const QRect bounds = canvas_->CircuitBounds();
  const QSize view = canvas_->viewport()->size();
  const QSize lack(std::max(0, bounds.right() + kMargin - view.width()),
                   std::max(0, bounds.bottom() + kMargin - view.height()));
  if (lack.width() == 0 && lack.height() == 0) return;
  const QScreen* s = screen();
  if (!s || isMaximized() || isFullScreen()) return;
  const QRect room = s->availableGeometry();
  const QSize frameExtra = frameGeometry().size() - size();
  const QSize wanted = (size() + lack).boundedTo(room.size() - frameExtra).expandedTo(size());
  if (wanted == size()) return;
  resize(wanted);
  // Keep the grown window on the screen.
  QRect frame = frameGeometry();
  frame.moveRight(std::min(frame.right(), room.right()));
  frame.moveBottom(std::min(frame.bottom(), room.bottom()));
  frame.moveLeft(std::max(frame.left(), room.left()));
  frame.moveTop(std::max(frame.top(), room.top()));
  move(frame.topLeft());
}

void TFormOvelSimu::CircuitChanged() {
  session_.CircuitChanged();
  palette_->ShowPlaced([this](const ovel::PaletteItem& item) {
    return session_.sim.circuit().slot(item.slot) != nullptr;
  });
  if (instrumentWindows_) instrumentWindows_->HideWithoutDevice(session_.sim.circuit());
}

// ---- ticks and calibration ----------------------------------------------------

void TFormOvelSimu::Tick(double deltaTime, double newTime) {
  if (timerPerfTest_.isActive()) {
    calibration_.Pass([this] {
      // 24-bit colour held in Qt's native 32-bit raster format: painting into a packed
      // 24-bit image takes a conversion path several times slower, and the calibration
      // would measure that path instead of the machine, ticking needlessly slowly.
      if (calibrationBitmap_.isNull())
        calibrationBitmap_ =
            QImage(canvas_->viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
      canvas_->RenderTo(calibrationBitmap_);
    });
    return;
  }
  // A past moment is shown: the ticks wait until the run goes on from it.
  if (rewind_ && rewind_->HoldsTicks()) return;
  TimeMeter::Scope timed(tickMeter_);
  session_.Tick(deltaTime, newTime);
}

void TFormOvelSimu::TimerPerfTestTimer() {
  timerPerfTest_.stop();
  const CalibrationResult r = CalibrationFromRate(calibration_.redrawRate());
  ticks_.SetSleep(r.sleepMs);
  session_.sim.motorRate = r.motorRate;
  calibrationBitmap_ = QImage();
  canvas_->RemoveWelcome();
  emit calibrationFinished();
}

// ---- palette ----------------------------------------------------------------

void TFormOvelSimu::PlaceFromPalette(const ovel::PaletteItem& item) {
  // An item whose component is already on the canvas does nothing.
  editor_->Place(item);
}

void TFormOvelSimu::AddMessage(const QString& line) {
  memoMessage_->appendPlainText(line);
}

// ---- run control --------------------------------------------------------------

void TFormOvelSimu::ButtonRUNClick() {
  // Without a microcontroller or without the header line nothing happens, and
  // nothing is said.
  session_.run.Run(memoEditor_->toPlainText().toStdString());
}

void TFormOvelSimu::ButtonPAUSEClick() {
  session_.run.Pause();
}

void TFormOvelSimu::ButtonCONTINUEClick() {
  session_.run.Continue();
}

void TFormOvelSimu::ButtonSTOPClick() {
  session_.run.Stop();
}

// ---- window events --------------------------------------------------------------

void TFormOvelSimu::QuitWithoutQuestions() {
  if (quitting_) return;
  quitting_ = true;
  ticks_.SetEnabled(false);
  recovery_->KeepForNextStart();
  close();
  QCoreApplication::quit();
}

bool TFormOvelSimu::OfferRecovery() {
  return recovery_->OfferRecovered(*ui_);
}

void TFormOvelSimu::closeEvent(QCloseEvent* e) {
  if (quitting_) {
    if (instrumentWindows_) instrumentWindows_->HideAll();
    e->accept();
    return;
  }
  if (!project_->CloseQuery()) {
    e->ignore();
    return;
  }
  // The instrument windows are top-level windows of their own; they leave with this one.
  if (instrumentWindows_) instrumentWindows_->HideAll();
  e->accept();
}

void TFormOvelSimu::changeEvent(QEvent* e) {
  // A minimised window freezes the program at its current line.
  if (e->type() == QEvent::WindowStateChange) {
    if (isMinimized())
      session_.run.Minimise();
    else
      session_.run.Restore();
  }
  QWidget::changeEvent(e);
}

}  // namespace ovelapp
