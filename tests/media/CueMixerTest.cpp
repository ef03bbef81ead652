// The mixer's scheduling on a fake clock behind an output of a fake delay: a
// sound asked for the moment T starts at the very frame heard at T, whichever
// buffer that frame falls in; a moment already past starts it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "media/CueMixer.h"

namespace kalvora {
namespace {

constexpr int kRate = 48000;
constexpr size_t kBufferFrames = 240;  // 5 ms
constexpr int64_t kBufferNs = 5'000'000;
constexpr int64_t kHalfFrameNs = 1'000'000'000 / kRate / 2;

class FakeSoundClock : public SoundClock {
 public:
  int64_t now = 7'000'000'000;
  int64_t NowNs() override { return now; }
};

std::shared_ptr<const PcmSound> Level(int16_t level, size_t frames) {
  auto s = std::make_shared<PcmSound>();
  s->sampleRate = kRate;
  s->samples.assign(frames * 2, level);
  return s;
}

// An output that asks for one buffer every 5 ms on the fake clock, each heard
// `delayNs` after it is asked for; keeps the left channel of all it got.
struct FakeOutput {
  explicit FakeOutput(int64_t delay) : delayNs(delay), start(clock.now + delay) {}

  FakeSoundClock clock;
  CueMixer mixer{clock, kRate};
  int64_t delayNs;
  int64_t start;  // when frame 0 of everything rendered is heard
  std::vector<int16_t> left;

  void Render(int buffers) {
    std::vector<int16_t> buffer(kBufferFrames * 2);
    for (int b = 0; b < buffers; ++b) {
      mixer.Render(buffer.data(), kBufferFrames, clock.now + delayNs);
      for (size_t i = 0; i < kBufferFrames; ++i) left.push_back(buffer[2 * i]);
      clock.now += kBufferNs;
    }
  }
  // The moment frame f of the output is heard.
  int64_t HeardAt(int64_t frame) const { return start + frame * 1'000'000'000 / kRate; }
  // Index of the first frame at `level`, -1 when none.
  long FirstAt(int16_t level) const {
    for (size_t i = 0; i < left.size(); ++i)
      if (left[i] == level) return static_cast<long>(i);
    return -1;
  }
  long CountOf(int16_t level) const { return std::count(left.begin(), left.end(), level); }
};

TEST(CueMixer, ASoundStartsAtTheFrameHeardAtItsMoment) {
  struct Case {
    int64_t delayNs;
    long frame;       // the frame whose moment is asked for
    int64_t extraNs;  // and this much after it
    long expected;    // the frame the sound starts at
  } cases[] = {
      {20'000'000, 100, 0, 100},    // inside the first buffer
      {20'000'000, 235, 0, 235},    // its 10 frames run into the next buffer
      {20'000'000, 240, 0, 240},    // the first frame of the second buffer
      {20'000'000, 1000, 0, 1000},  // several buffers later
      {13'700'000, 517, 0, 517},    // a delay that is no whole number of frames
      {0, 300, 8'000, 300},         // 0.4 frames after a frame: that frame
      {0, 300, 12'000, 301},        // 0.6 frames after: the next one
      {0, 239, 12'000, 240},        // rounding onto the next buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delayNs << " frame " << c.frame);
    FakeOutput out(c.delayNs);
    ASSERT_NE(out.mixer.Play(Level(1000, 10), out.HeardAt(c.frame) + c.extraNs), 0u);
    out.Render(8);
    EXPECT_EQ(out.FirstAt(1000), c.expected);
    EXPECT_EQ(out.CountOf(1000), 10) << "every frame once, across buffer boundaries";
  }
}

TEST(CueMixer, AMomentAlreadyPastStartsTheSoundAtOnce) {
  FakeOutput out(20'000'000);
  out.Render(2);
  // Asked for a moment the output has already passed, then for no moment.
  out.mixer.Play(Level(1000, 5), out.HeardAt(100));
  out.Render(1);
  EXPECT_EQ(out.FirstAt(1000), 480) << "the first frame rendered after the call";
  EXPECT_EQ(out.CountOf(1000), 5);
  out.mixer.Play(Level(2000, 5));
  out.Render(1);
  EXPECT_EQ(out.FirstAt(2000), 720);
}

TEST(CueMixer, TwoSoundsAtTheirOwnMomentsInOneBuffer) {
  FakeOutput out(10'000'000);
  out.mixer.Play(Level(1000, 3), out.HeardAt(10));
  out.mixer.Play(Level(2000, 3), out.HeardAt(200));
  out.mixer.Play(Level(-3000, 3), out.HeardAt(12));  // overlaps the first: mixed
  out.Render(1);
  EXPECT_EQ(out.left[10], 1000);
  EXPECT_EQ(out.left[12], -2000);
  EXPECT_EQ(out.left[14], -3000);
  EXPECT_EQ(out.FirstAt(2000), 200);
}

TEST(CueMixer, ASoundPlaysUntilItsLastFrameIsHeard) {
  FakeOutput out(20'000'000);
  const CueMixer::VoiceId v = out.mixer.Play(Level(1000, 100), out.HeardAt(50));
  EXPECT_TRUE(out.mixer.IsPlaying(v)) << "waiting for its moment";
  out.Render(1);  // frames 50..149 rendered
  EXPECT_TRUE(out.mixer.IsPlaying(v));
  out.clock.now = out.HeardAt(150) - 1;
  EXPECT_TRUE(out.mixer.IsPlaying(v)) << "rendered, but not yet heard to its end";
  out.clock.now = out.HeardAt(150);
  EXPECT_FALSE(out.mixer.IsPlaying(v));
  EXPECT_EQ(out.mixer.PlayingCount(), 0u);
}

TEST(CueMixer, CancellingDropsOnlyTheSoundsStillToCome) {
  FakeOutput out(0);
  out.mixer.Play(Level(1000, 400), out.HeardAt(10));
  const CueMixer::VoiceId later = out.mixer.Play(Level(2000, 10), out.HeardAt(600));
  out.Render(1);
  out.mixer.CancelPending();
  EXPECT_FALSE(out.mixer.IsPlaying(later));
  out.Render(3);
  EXPECT_EQ(out.CountOf(1000), 400) << "begun: it goes on";
  EXPECT_EQ(out.CountOf(2000), 0);
}

TEST(CueMixer, TheLeadCoversTheDelayAndOneBuffer) {
  FakeOutput out(20'000'000);
  EXPECT_EQ(out.mixer.LeadNs(), CueMixer::kUnknownLeadNs) << "before the output has said";
  out.Render(1);
  EXPECT_EQ(out.mixer.OutputDelayNs(), 20'000'000);
  EXPECT_EQ(out.mixer.LeadNs(), 20'000'000 + kBufferNs + CueMixer::kLeadMarginNs);
  // A sound asked for that far ahead, just before the next buffer, is on time.
  out.clock.now -= 1;
  const int64_t at = out.clock.now + out.mixer.LeadNs();
  out.clock.now += 1;
  out.mixer.Play(Level(1000, 1), at);
  out.Render(2);
  EXPECT_LE(std::abs(out.HeardAt(out.FirstAt(1000)) - at), kHalfFrameNs);
}

// The audio thread renders while the caller plays, stops and cancels.
TEST(CueMixer, CallersAndTheAudioThreadShareTheSounds) {
  MonotonicSoundClock clock;
  CueMixer mixer(clock, kRate);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<int16_t> buffer(kBufferFrames * 2);
    while (!done) mixer.Render(buffer.data(), kBufferFrames, clock.NowNs() + 5'000'000);
  });
  auto sound = Level(100, 50);
  for (int i = 0; i < 2000; ++i) {
    const CueMixer::VoiceId v = mixer.Play(sound, clock.NowNs() + (i % 7) * 1'000'000);
    mixer.IsPlaying(v);
    if (i % 3 == 0) mixer.Stop(v);
    if (i % 11 == 0) mixer.CancelPending();
  }
  done = true;
  audio.join();
  mixer.StopAll();
  EXPECT_EQ(mixer.PlayingCount(), 0u);
}

}  // namespace
}  // namespace kalvora
