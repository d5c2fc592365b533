// The main window TFormOvelSimu: toolbar, palette, canvas, program editor and message
// pane; the tick source and the start-up calibration; the run buttons; the document
// buttons. It holds the session (simulator, run control, instruments, sound output)
// and hands its parts to the canvas, the editor and the document handlers.
#pragma once

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "circuit/catalogue.h"
#include "program/program_editor.h"
#include "shell/calibration.h"
#include "shell/run_panel.h"
#include "shell/tick_source.h"
#include "shell/toolbar_buttons.h"
#include "sim/session.h"
#include "stats/time_meter.h"

namespace ovelapp {

class SchematicCanvas;
class SchematicEditor;
class PaletteWidget;
class ProjectDocument;
class ProgramDocument;
class DocumentUi;
class DeleteDialog;
class LineStyleDialog;
class SoundSystem;
class InstrumentWindows;
class CrashRecovery;
class StatusLine;
class WatchControls;
class RewindControls;

class TFormOvelSimu : public QWidget {
  Q_OBJECT
 public:
  explicit TFormOvelSimu(QWidget* parent = nullptr);
  ~TFormOvelSimu() override;

  ovel::Session& session() { return session_; }
  ovel::Simulator& simulator() { return session_.sim; }
  SchematicCanvas& canvas() { return *canvas_; }
  SchematicEditor& editor() { return *editor_; }
  PaletteWidget& palette() { return *palette_; }
  StatusLine& statusLine() { return *statusLine_; }
  ProjectDocument& project() { return *project_; }
  ProgramDocument& program() { return *program_; }
  CrashRecovery& recovery() { return *recovery_; }
  TickSource& tickSource() { return ticks_; }
  // Every simulated tick (after the calibration), with its duration.
  TimeMeter& tickMeter() { return tickMeter_; }
  QPlainTextEdit& memoEditor() { return *memoEditor_; }
  QPlainTextEdit& memoMessage() { return *memoMessage_; }
  DeleteDialog& deleteDialog() { return *deleteDialog_; }
  LineStyleDialog& lineStyleDialog() { return *lineDialog_; }
  const ToolbarButtons& buttons() const { return buttons_; }

  // Tests and the command line answer the document questions their own way.
  void SetDocumentUi(DocumentUi& ui);
  DocumentUi& documentUi();

  bool calibrating() const { return timerPerfTest_.isActive(); }
  const Calibration& calibration() const { return calibration_; }
  // The calibration timer's handler: sets the sleep length and the motor rate from
  // the measured redraw rate and removes the welcome box.
  void TimerPerfTestTimer();

  bool minimised() const { return session_.run.flags().Minimised; }
  ovel::RunControl& runControl() { return session_.run; }
  // The sound behind the interpreter's sound statements; nullptr in a build without
  // the audio library.
  SoundSystem* sound() { return sound_.get(); }
  const ovel::Instruments& instruments() const { return session_.instruments; }
  // The oscilloscope windows; nullptr in a build without the instruments library.
  InstrumentWindows* instrumentWindows() { return instrumentWindows_; }
  // Step, the speed selector and the monitor.
  WatchControls& watchControls() { return *watchControls_; }
  // The timeline and Step Back.
  RewindControls& rewindControls() { return *rewind_; }

  // The palette click: one component per item, at (0, 0).
  void PlaceFromPalette(const ovel::PaletteItem& item);
  void AddMessage(const QString& line);

  void ButtonRUNClick();
  void ButtonPAUSEClick();
  void ButtonCONTINUEClick();
  void ButtonSTOPClick();

  // Asked to stop from outside (a signal): closes without questions, leaving a copy of
  // unsaved work for the next start, and ends the event loop.
  void QuitWithoutQuestions();
  // Offers the unsaved work of programs that ended without saving; true when one opened.
  bool OfferRecovery();

 signals:
  void calibrationFinished();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildLayout();
  void AddButtons(QWidget* panel);
  void ConnectButtons();
  void Tick(double deltaTime, double newTime);
  void SetCaption(const QString& path);
  void StartSound();
  void CreateInstrumentWindows();
  // A project that does not fit the canvas widens the window, as far as the screen allows.
  void GrowToShowCircuit();
  // Components were placed, removed or replaced: the instruments' devices are
  // connected to their recorders again.
  void CircuitChanged();

  ovel::Session session_;
  std::unique_ptr<SoundSystem> sound_;
  TickSource ticks_;
  TimeMeter tickMeter_;
  Calibration calibration_;
  QTimer timerPerfTest_;
  QImage calibrationBitmap_;

  ToolbarButtons buttons_;
  PaletteWidget* palette_ = nullptr;
  SchematicCanvas* canvas_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  ProgramEditor* memoEditor_ = nullptr;
  QPlainTextEdit* memoMessage_ = nullptr;
  DeleteDialog* deleteDialog_ = nullptr;
  LineStyleDialog* lineDialog_ = nullptr;
  std::unique_ptr<DocumentUi> qtUi_;
  DocumentUi* ui_ = nullptr;
  SchematicEditor* editor_ = nullptr;
  std::unique_ptr<ProjectDocument> project_;
  std::unique_ptr<ProgramDocument> program_;
  std::unique_ptr<CrashRecovery> recovery_;
  bool quitting_ = false;
  std::unique_ptr<RunPanel> runPanel_;
  InstrumentWindows* instrumentWindows_ = nullptr;
  WatchControls* watchControls_ = nullptr;
  RewindControls* rewind_ = nullptr;
};

}  // namespace ovelapp
