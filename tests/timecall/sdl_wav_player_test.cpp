/*
 * Plays small generated WAV files through SdlWavPlayer and checks its return value and what it
 * writes to stderr, without needing sound hardware. Each test sets the SDL driver name before it
 * creates the player; the dummy driver stands in for a working device and an unknown name for a
 * machine without one. A failure must show as false plus a message, and a bad file must leave the
 * player fit for the next one.
 */
#include "sdl_wav_player.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>
#include <ostream>
#include <string>

namespace timecall {
namespace {

// Writes a PCM WAV file of `frames` frames of a quiet square wave.
void WriteWav(const QString& path, int rate, int channels, int frames) {
  const quint16 blockAlign = static_cast<quint16>(2 * channels);
  const quint32 dataBytes = static_cast<quint32>(frames) * blockAlign;
  QByteArray wav;
  // The RIFF format stores its numbers in little-endian order, so the bytes are fixed here
  // whatever the host's order.
  auto put32 = [&wav](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    wav.append(b, 4);
  };
  auto put16 = [&wav](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    wav.append(b, 2);
  };
  wav.append("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36. A mono file of 2205 frames has 4410 data bytes, so 4446 is
  // written.
  put32(36 + dataBytes);
  wav.append("WAVEfmt ");
  put32(16);
  put16(1);  // PCM
  put16(static_cast<quint16>(channels));
  put32(static_cast<quint32>(rate));
  put32(static_cast<quint32>(rate) * blockAlign);
  put16(blockAlign);
  put16(16);
  wav.append("data");
  put32(dataBytes);
  // The sign flips every 50 samples between -1024 (0xFC00 as a signed 16-bit value) and 1024.
  // Stereo samples are interleaved, so there it flips every 25 frames.
  for (int i = 0; i < frames * channels; ++i) put16((i / 50) % 2 ? 0x0400 : 0xFC00);
  QFile file(path);
  // A failed open returns from this helper only; the calling test runs on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(wav);
}

class SdlWavPlayerTest : public ::testing::Test {
 protected:
  // SDL reads the driver name when the player initialises its audio.
  static void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  QString Path(const char* name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
};

struct Format {
  int rate;
  int channels;
};

void PrintTo(const Format& f, std::ostream* os) {
  *os << f.rate << " Hz, " << f.channels << " ch";
}

class SdlWavPlayerFormatTest : public SdlWavPlayerTest,
                               public ::testing::WithParamInterface<Format> {};

TEST_P(SdlWavPlayerFormatTest, DummyDevicePlaysTheWholeFile) {
  UseDriver("dummy");
  const Format f = GetParam();
  // A tenth of a second at each rate, such as 2205 frames at 22050 Hz.
  WriteWav(Path("word.wav"), f.rate, f.channels, f.rate / 10);
  SdlWavPlayer player;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(player.Play(Path("word.wav")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// espeak-ng's own format first, then formats SDL has to convert.
INSTANTIATE_TEST_SUITE_P(Formats, SdlWavPlayerFormatTest,
                         ::testing::Values(Format{22050, 1}, Format{44100, 2}, Format{8000, 1}),
                         [](const ::testing::TestParamInfo<Format>& p) {
                           return std::to_string(p.param.rate) + "Hz" +
                                  std::to_string(p.param.channels) + "ch";
                         });

TEST_F(SdlWavPlayerTest, FileNamedInChineseIsPlayed) {
  UseDriver("dummy");
  WriteWav(Path("下午.wav"), 22050, 1, 2205);
  SdlWavPlayer player;
  EXPECT_TRUE(player.Play(Path("下午.wav")));
}

TEST_F(SdlWavPlayerTest, NoSoundDeviceFailsAtOnceAndSaysSoOnce) {
  UseDriver("no-such-audio-driver");
  WriteWav(Path("word.wav"), 22050, 1, 2205);
  // Capturing starts before the player exists and ends after it is destroyed, so a repeated
  // message from its constructor or destructor would be found too.
  testing::internal::CaptureStderr();
  {
    SdlWavPlayer player;
    EXPECT_FALSE(player.Play(Path("word.wav")));
    EXPECT_FALSE(player.Play(Path("word.wav")));
  }
  const std::string err = testing::internal::GetCapturedStderr();
  const auto first = err.find("no sound output");
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find("no sound output", first + 1), std::string::npos) << err;
}

TEST_F(SdlWavPlayerTest, UnreadableFilesAreReportedAndSkipped) {
  UseDriver("dummy");
  {
    // The inner block closes the file, which flushes its bytes before the player reads them.
    QFile junk(Path("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF this is no sound at all");
  }
  WriteWav(Path("good.wav"), 22050, 1, 2205);
  SdlWavPlayer player;
  for (const char* name : {"junk.wav", "missing.wav"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(player.Play(Path(name))) << name;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("cannot play ") + Path(name).toStdString()), std::string::npos)
        << err;
  }
  // The player is still usable afterwards.
  EXPECT_TRUE(player.Play(Path("good.wav")));
}

}  // namespace
}  // namespace timecall
