#include <gtest/gtest.h>

#include "media/PcmSound.h"
#include "media/WavTestFiles.h"
#include "media/WaveFile.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using namespace kalvora::test;

TEST(WaveFile, RefusesFilesThatAreNotRiffWaveOrHaveAShortFormat) {
  TempDir dir;
  const std::string fmt = Chunk("fmt ", FormatBlock(1, 2, 22050, 16));
  const std::string data = Chunk("data", std::string(8, '\1'));
  const std::pair<const char*, std::string> cases[] = {
      {"rifx.wav", "RIFX" + Riff(fmt + data).substr(4)},
      {"avi.wav", Riff(fmt + data, "AVI ")},
      {"shortfmt.wav", Riff(Chunk("fmt ", FormatBlock(1, 2, 22050, 16).substr(0, 14)) + data)},
      {"nofmt.wav", Riff(data)},
      {"tiny.wav", "RIFF"},
      {"empty.wav", ""},
  };
  for (const auto& [name, bytes] : cases) {
    WaveFile wave;
    EXPECT_FALSE(wave.Open(dir.Write(name, bytes))) << name;
    EXPECT_EQ(LoadPcmSound(dir.Path(name), 22050), nullptr) << name;
  }
  WaveFile wave;
  EXPECT_FALSE(wave.Open(dir.Path("missing.wav")));
}

TEST(WaveFile, WalksPastOtherChunksWithTheirPadding) {
  TempDir dir;
  // An odd-sized chunk before "fmt " and one between "fmt " and "data".
  const std::string bytes = Riff(Chunk("LIST", "abc") + Chunk("fmt ", FormatBlock(1, 1, 8000, 8)) +
                                 Chunk("fact", "1234") + Chunk("data", "\x10\x20\x30"));
  WaveFile wave;
  ASSERT_TRUE(wave.Open(dir.Write("w.wav", bytes)));
  EXPECT_EQ(wave.format().channels, 1);
  EXPECT_EQ(wave.format().samplesPerSec, 8000u);
  EXPECT_EQ(wave.format().bitsPerSample, 8);
  ASSERT_TRUE(wave.FindData());
  EXPECT_EQ(wave.dataSize(), 3u);
  uint8_t buffer[8] = {};
  EXPECT_EQ(wave.Read(8, buffer), 3);
  EXPECT_EQ(buffer[2], 0x30);
  EXPECT_EQ(wave.Read(8, buffer), 0);

  WaveFile noData;
  ASSERT_TRUE(
      noData.Open(dir.Write("nodata.wav", Riff(Chunk("fmt ", FormatBlock(1, 1, 8000, 8))))));
  EXPECT_FALSE(noData.FindData());
}

TEST(PcmSound, ConvertsOtherFormatsToSixteenBitStereoAtTheDeviceRate) {
  TempDir dir;
  // 8-bit mono at 11025 Hz, full scale: twice the frames, both channels alike.
  const std::string loud(1000, '\xFF');
  auto sound = LoadPcmSound(dir.Write("u8.wav", Wav(1, 11025, 8, loud)), 22050);
  ASSERT_NE(sound, nullptr);
  EXPECT_NEAR(static_cast<double>(sound->frames()), 2000.0, 4.0);
  EXPECT_EQ(sound->sampleRate, 22050);
  const size_t mid = sound->samples.size() / 2 & ~size_t{1};
  EXPECT_GT(sound->samples[mid], 30000);
  EXPECT_EQ(sound->samples[mid], sound->samples[mid + 1]);
  EXPECT_NEAR(sound->DurationMs(), 90.0, 1.0);

  // The device's own format passes through unchanged.
  sound = LoadPcmSound(dir.Write("s16.wav", LevelWav(-1234, 100)), 22050);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->frames(), 100u);
  EXPECT_EQ(sound->samples.front(), -1234);
  EXPECT_EQ(sound->samples.back(), -1234);
}

TEST(PcmSound, RefusesCutShortAndUnsupportedData) {
  TempDir dir;
  std::string cut = LevelWav(100, 100);
  cut.resize(cut.size() - 10);
  EXPECT_EQ(LoadPcmSound(dir.Write("cut.wav", cut), 22050), nullptr);
  // ADPCM (tag 2) and 4-bit samples are not read.
  EXPECT_EQ(LoadPcmSound(dir.Write("adpcm.wav", Riff(Chunk("fmt ", FormatBlock(2, 1, 22050, 4)) +
                                                     Chunk("data", "abcd"))),
                         22050),
            nullptr);
  EXPECT_EQ(LoadPcmSound(dir.Write("nochannels.wav", Wav(0, 22050, 16, "abcd")), 22050), nullptr);
}

}  // namespace
}  // namespace kalvora
