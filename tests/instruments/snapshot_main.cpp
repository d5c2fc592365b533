// Pictures of both instrument windows after the demo recording (a square wave, a ramp, a
// gap, a fast toggle), for looking at them: instruments_snapshot <folder>.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "demo_recording.h"
#include "fonts/song_font.h"
#include "instruments/form_audioas.h"
#include "instruments/form_oscopes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: instruments_snapshot <folder>\n");
    return 2;
  }
  ovel::fonts::InstallSongSubstitutes();
  const QDir folder(QString::fromLocal8Bit(argv[1]));

  ovel::testing::DemoRecording demo;
  ovel::TFormOScopes scopes(demo.instruments);
  ovel::TFormAudioas audio(demo.instruments);
  scopes.show();
  audio.show();
  demo.instruments.oscopes->Run();
  demo.instruments.audioas->Run();
  demo.Tick(180);
  scopes.Refresh();
  audio.Refresh();
  QApplication::processEvents();

  const bool ok = scopes.grab().save(folder.filePath(QStringLiteral("oscilloscope.png"))) &&
                  audio.grab().save(folder.filePath(QStringLiteral("single_channel.png")));
  if (!ok) std::fprintf(stderr, "instruments_snapshot: cannot write the pictures\n");
  return ok ? 0 : 1;
}
