// Ends a Qt program the orderly way when it is asked to stop from outside: SIGTERM (kill,
// a service manager, logout), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal went
// away). The signal handler only writes the signal's number into a socket; the event loop
// reads it and emits `requested`, so everything the program does about it runs on the GUI
// thread like any other event.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace ovelquit {

class QuitSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one instance per process.
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;

  // False when the handlers could not be installed (the signals then keep their default
  // action, which ends the program at once).
  bool installed() const { return notifier_ != nullptr; }

 signals:
  void requested(int signalNumber);

 private:
  void Read();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ovelquit
