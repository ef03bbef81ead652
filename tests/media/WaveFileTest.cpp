#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Runs the loader in a child process: its exit status says whether it came
// back (a throw or crash does not), its peak memory whether it allocated by
// the header's claim.
struct ChildLoad {
  bool returned = false;
  bool loaded = false;
  long peakKb = 0;
};

ChildLoad LoadInChild(const std::string& path) {
  pid_t child = fork();
  if (child == 0) {
    auto sound = LoadPcmSound(path, 22050);
    _exit(sound ? 1 : 0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  ChildLoad result;
  result.returned = WIFEXITED(status);
  result.loaded = result.returned && WEXITSTATUS(status) == 1;
  result.peakKb = usage.ru_maxrss;
  return result;
}

TEST(PcmSound, AllocatesByWhatTheFileHoldsNotByWhatItsHeaderClaims) {
  TempDir dir;
  const uint32_t claimed = kMaxWaveBytes - 4;
  auto claiming = [&](uint32_t rate, uint16_t channels) {
    std::string head = Chunk("fmt ", FormatBlock(1, channels, rate, 8)) + "data";
    PutLe(head, claimed, 4);
    return Riff(head + std::string(64, '\x80'));
  };
  const std::pair<const char*, std::string> cases[] = {
      {"claims64mb.wav", claiming(8000, 1)},
      {"onehertz.wav", claiming(1, 1)},
      {"onehertzheld.wav", Wav(1, 1, 8, std::string(4000, '\x80'))},
  };
  for (const auto& [name, bytes] : cases) {
    ChildLoad load = LoadInChild(dir.Write(name, bytes));
    EXPECT_TRUE(load.returned) << name << ": the loader did not come back";
    EXPECT_FALSE(load.loaded) << name;
    // Well below the claimed 64 MB times the conversion's growth.
    EXPECT_LT(load.peakKb, 200 * 1024) << name;
  }
  // A real file of the same shape is still read.
  ChildLoad real = LoadInChild(dir.Write("real.wav", Wav(1, 8000, 8, std::string(4000, '\x80'))));
  EXPECT_TRUE(real.loaded);
}

// Found by fuzzing: a file whose only readable "data" chunk is empty (its first
// one lies inside the format block) loaded a sound of no samples by copying
// from a null buffer.
TEST(PcmSound, AnEmptyDataChunkGivesASoundOfNoSamples) {
  TempDir dir;
  const std::string fuzzed(
      "\x52\x49\x46\x46\x28\xd4\x00\x00\x57\x41\x56\x45\x66\x6d\x74\x20"
      "\x12\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00"
      "\x02\x00\x10\x00\x64\x61\x74\x61\x14\xd4\x01\x00\x00\x00\xff\xff"
      "\x00\x00\x01\x00\x00\x00\x00\x00\x64\x61\x74\x61\x00\x00\x00\x00"
      "\x00\x00\x00\xff\xff\x00\x00\x00\x00\xff\xff\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x20\x12\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00"
      "\x00\x44\xac\x00\x00\x00",
      102);
  for (const std::string& bytes : {fuzzed, Wav(2, 22050, 16, "")}) {
    auto sound = LoadPcmSound(dir.Write("empty.wav", bytes), 22050);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->frames(), 0u);
  }
}

// Found by fuzzing: 65281 channels of 55824 bits overflowed the frame size
// before the format was checked.
TEST(PcmSound, AbsurdChannelsAndSampleSizesAreRefusedBeforeAnyArithmetic) {
  TempDir dir;
  const std::string fuzzed(
      "\x52\x49\x46\x46\xe4\x07\x00\x00\x57\x41\x56\x45\x66\x6d\x74\x20"
      "\x10\x00\x00\x00\x01\x00\x01\xff\xff\xff\xff\x0f\x00\x10\x00\x64"
      "\x61\x74\x10\xda\x64\x61\x74\x61\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\xc0\x00\x02\x00\x46\xe4",
      135);
  EXPECT_EQ(LoadPcmSound(dir.Write("absurd.wav", fuzzed), 22050), nullptr);
  std::string huge = Riff(Chunk("fmt ", FormatBlock(1, 0xFFFF, 22050, 0xFFFF)) + Chunk("data", "ab"));
  EXPECT_EQ(LoadPcmSound(dir.Write("huge.wav", huge), 22050), nullptr);
}

TEST(WaveFile, AFifoOrDeviceInPlaceOfTheFileIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir.Path("fifo.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    WaveFile wave;
    EXPECT_FALSE(wave.Open(path)) << path;
    EXPECT_EQ(LoadPcmSound(path, 22050), nullptr) << path;
  }
}

}  // namespace
}  // namespace kalvora
