// Sound through SDL's "disk" driver, which writes the mixed output to a file:
// what the station plays can be read back sample by sample.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "core/platform/Clock.h"
#include "core/platform/FileSystem.h"
#include "media/DiskAudio.h"
#include "media/SoundBuffer.h"
#include "media/SoundCues.h"
#include "media/SoundDevice.h"
#include "media/SoundFiles.h"
#include "media/WavTestFiles.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using test::DiskAudio;
using test::LevelWav;
using test::TempDir;

// Polls every millisecond and gives up after 5 seconds, so a device that stops consuming sound
// fails the test instead of hanging it.
bool WaitUntilQuiet(SoundBuffer& b) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (b.IsPlaying()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A clock whose waits cost nothing.
class NoWaitClock : public Clock {
 public:
  uint32_t NowMs() override { return now; }
  // Moves the time on without sleeping, so code that waits still sees its full wait pass on this
  // clock.
  void WaitMs(uint32_t ms) override { now += ms; }
  uint32_t now = 0;
};

TEST(SoundOutput, APlayedCueReallyProducesSamples) {
  TempDir dir;
  // Made before the device is opened, because SDL takes the driver and the file name from the
  // environment at that point.
  DiskAudio disk(dir.Path("out.raw"));
  {
    // The inner block closes the device before the file is read back, so that all output has been
    // written by then.
    SoundDevice device;
    ASSERT_TRUE(device.Open(22050)) << SDL_GetError();
    SoundBuffer cue;
    ASSERT_TRUE(cue.LoadWav(device, dir.Write("cue.wav", LevelWav(4321, 2205))));
    cue.Play();
    EXPECT_TRUE(cue.IsPlaying());
    ASSERT_TRUE(WaitUntilQuiet(cue));
  }
  // The exact set also shows that the level came through unscaled: any other non-zero sample would
  // add a member.
  EXPECT_EQ(disk.Levels(), (std::set<int16_t>{4321}));
}

TEST(SoundOutput, OverlappingSoundsAreMixedAndClipped) {
  TempDir dir;
  DiskAudio disk(dir.Path("out.raw"));
  {
    SoundDevice device;
    ASSERT_TRUE(device.Open(22050));
    SoundBuffer a, b;
    ASSERT_TRUE(a.LoadWav(device, dir.Write("a.wav", LevelWav(30000, 4000))));
    // 30000 + 20000 is 50000, above the 16-bit maximum of 32767. The check below asks just for
    // that value, because either sound may also be heard alone where the two do not overlap.
    ASSERT_TRUE(b.LoadWav(device, dir.Write("b.wav", LevelWav(20000, 4000))));
    a.Play();
    b.Play();
    ASSERT_TRUE(WaitUntilQuiet(a));
    ASSERT_TRUE(WaitUntilQuiet(b));
  }
  EXPECT_TRUE(disk.Levels().count(32767)) << "the sum is held at full scale";
}

// Gives each sound file a level of its own, so the set of levels read back names the cues that
// were played. Played does one full run: it opens the output, sets up the cues, calls the test's
// function, lets the device drain and closes it before reading. Its runs share the folder and the
// clock, so a file removed in one run is missing in the next.
class SoundCuesTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::pair<const char*, int16_t> files[] = {
        {sounds::kNumberShown, 1001}, {sounds::kFlashStart, 1002},
        {sounds::kAnswerEntry, 1003}, {sounds::kAnswerEntryFile, 1004},
        {"A0003.wav", 1103},          {"AL0003.wav", 1203},
        {sounds::kPlus, 1301},        {sounds::kMinus, 1302}};
    for (const auto& [name, level] : files)
      dir.Write(std::string("SOUND/") + name, LevelWav(level, 300));
  }
  // Runs `play` on cues set up with `setting`, and returns what came out.
  template <typename F>
  std::set<int16_t> Played(const std::string& setting, F play) {
    // A new file per run keeps one run's samples out of the next.
    const std::string out = dir.Path("out" + std::to_string(++runs) + ".raw");
    DiskAudio disk(out);
    {
      SoundCues cues(clock, dir.Path("SOUND"));
      cues.Setup(setting);
      // Copied out because the cues are gone when Played returns; the tests read it for the latest
      // run.
      preloaded = cues.preloaded();
      // Taken after Setup, when the device has created the file; file_size throws for a file that
      // does not exist.
      const auto before = std::filesystem::file_size(out);
      play(cues);
      // Let the device write far more than any test sound lasts before closing it.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      // Growth of the file is the measure, whichever way a cue is played. Reaching the deadline is
      // no failure in itself: the levels written so far are returned.
      while (std::filesystem::file_size(out) < before + kSettleBytes &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return disk.Levels();
  }
  // A stereo frame of 16-bit samples takes 4 bytes, so 65536 bytes are 16384 frames, against 300
  // in a test sound.
  static constexpr uintmax_t kSettleBytes = 64 * 1024;  // 16384 frames
  TempDir dir;
  NoWaitClock clock;
  bool preloaded = false;
  int runs = 0;
};

TEST_F(SoundCuesTest, DxPreloadsTheThreeFlashCues) {
  EXPECT_EQ(
      Played("dx",
             [&](SoundCues& c) {
               // Loaded at set-up: the files may go away afterwards.
               std::filesystem::remove(dir.Path(std::string("SOUND/") + sounds::kNumberShown));
               c.NumberShownAt(clock.now);
             }),
      (std::set<int16_t>{1001}));
  EXPECT_TRUE(preloaded);
  // The first cue's file is already gone by this run, and the other cues still load and play.
  EXPECT_EQ(Played("dx", [](SoundCues& c) { c.AnswerEntry(); }), (std::set<int16_t>{1003}));
  EXPECT_EQ(Played("dx",
                   [&](SoundCues& c) {
                     // With preloaded cues the wait is a fixed constant, not the length of the
                     // sound.
                     EXPECT_EQ(c.FlashStartAt(clock.now), SoundCues::kFlashStartWaitMs);
                   }),
            (std::set<int16_t>{1002}));
}

TEST_F(SoundCuesTest, OtherSettingsPlayTheCuesFromTheirFiles) {
  // The setting is matched by case: "DX" does not count as "dx", so the answer cue comes from its
  // file at level 1004 and not from the preloaded 1003.
  EXPECT_EQ(Played("DX", [](SoundCues& c) { c.AnswerEntry(); }), (std::set<int16_t>{1004}));
  EXPECT_FALSE(preloaded);
  EXPECT_EQ(Played("",
                   [&](SoundCues& c) {
                     // The file's length (300 frames) instead of the fixed pause.
                     EXPECT_EQ(c.FlashStartAt(clock.now), 14u);
                   }),
            (std::set<int16_t>{1002}));
  EXPECT_EQ(Played("", [&](SoundCues& c) { c.NumberShownAt(clock.now); }),
            (std::set<int16_t>{1001}));
  // A missing file gives silence, not an error.
  std::filesystem::remove(dir.Path(std::string("SOUND/") + sounds::kNumberShown));
  EXPECT_EQ(Played("wave", [&](SoundCues& c) { c.NumberShownAt(clock.now); }),
            (std::set<int16_t>{}));
}

TEST_F(SoundCuesTest, VoiceCuesByKind) {
  // The number is padded to four digits in the file name: 3 plays A0003.wav, and as the last
  // number AL0003.wav.
  EXPECT_EQ(Played("dx",
                   [](SoundCues& c) {
                     c.PlayCue(SoundCues::kNumberVoice, 3, 0);
                     // Synchronous: over by the time the call returns.
                     EXPECT_EQ(c.device().PlayingCount(), 0u);
                   }),
            (std::set<int16_t>{1103}));
  EXPECT_EQ(Played("dx", [](SoundCues& c) { c.PlayCue(SoundCues::kLastNumberVoice, 3, 0); }),
            (std::set<int16_t>{1203}));
  EXPECT_EQ(Played("dx", [](SoundCues& c) { c.PlayCue(SoundCues::kMinusVoice, 0, 1); }),
            (std::set<int16_t>{1302}));
  // Kind 4 matches no cue, so nothing is heard although files for the number 3 exist.
  EXPECT_EQ(Played("dx", [](SoundCues& c) { c.PlayCue(4, 3, 1); }), (std::set<int16_t>{}));
}

TEST(SoundCues, WithoutADeviceEverythingIsSilentAndNothingFails) {
  // An unknown driver name makes opening the device fail, which stands for a machine without
  // sound.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  NoWaitClock clock;
  SoundCues cues(clock, "/nonexistent");
  cues.Setup("dx");
  EXPECT_FALSE(cues.device().isOpen());
  EXPECT_EQ(cues.LeadMs(), 0u);
  cues.NumberShownAt(clock.now);
  EXPECT_EQ(cues.FlashStartAt(clock.now), 0u) << "the file cues' path, with nothing to play";
  EXPECT_EQ(cues.PlayFileAt(sounds::kPass, clock.now), 0u);
  cues.AnswerEntry();
  cues.PlayCue(0, 3, 1);
  EXPECT_FALSE(cues.PlaySync(sounds::kPass));
  // The environment belongs to the whole process, so a working driver is put back for the tests
  // that follow.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace kalvora
