// The program's sound: the sound card engine, the music generator, the recorded
// speech and the sound output the interpreter's PLAY, SAY and clock statements use.
// Opening the device and loading the SoundFont can take seconds (or hang on a
// stuck sound server), so that happens on a worker thread; the output is handed
// to the interpreter only once it is ready, and until then tunes end at once.
#pragma once

#include <QObject>
#include <memory>
#include <thread>

namespace ovel {
class SoundOutput;
}

namespace ovelapp {

class SoundSystem : public QObject {
  Q_OBJECT
 public:
  explicit SoundSystem(QObject* parent = nullptr);
  ~SoundSystem() override;

  // Starts opening the device and loading the SoundFont in the background.
  void Start();
  // The interpreter's output once the background start is over, else nullptr.
  // Without a device it is still there: it then plays nothing and PLAY does not wait.
  ovel::SoundOutput* output();
  bool ready() const { return ready_; }

 signals:
  // The background start is over (successfully or not); output() is set.
  void readyChanged();

 private:
  struct Parts;
  // Shared with the starting thread, which leaving the program stops and joins.
  std::shared_ptr<Parts> parts_;
  std::thread starter_;
  bool started_ = false;
  bool ready_ = false;
};

}  // namespace ovelapp
