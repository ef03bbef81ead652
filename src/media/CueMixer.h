#pragma once
// The station's mixer: sounds that start at once or at a moment on the
// monotonic clock. The output tells each Render when the first frame it asks
// for will be heard, so a sound asked for at T starts at exactly the frame
// heard at T, whichever buffer that frame falls in. Callers use any thread;
// Render runs on the audio thread and never frees a sound.
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "media/PcmSound.h"

namespace kalvora {

// Time for the sound output: CLOCK_MONOTONIC in nanoseconds; tests give their own.
class SoundClock {
 public:
  virtual ~SoundClock() = default;
  virtual int64_t NowNs() = 0;
};

class MonotonicSoundClock : public SoundClock {
 public:
  int64_t NowNs() override;
};

// A mutex whose holder takes on the priority of a real-time thread waiting for
// it: the audio thread never waits on a caller that a busy PC has put aside.
class PriorityInheritingMutex {
 public:
  PriorityInheritingMutex();
  ~PriorityInheritingMutex() { pthread_mutex_destroy(&m_); }
  PriorityInheritingMutex(const PriorityInheritingMutex&) = delete;
  PriorityInheritingMutex& operator=(const PriorityInheritingMutex&) = delete;
  void lock() { pthread_mutex_lock(&m_); }
  void unlock() { pthread_mutex_unlock(&m_); }

 private:
  pthread_mutex_t m_;
};

class CueMixer {
 public:
  using VoiceId = uint64_t;  // 0 = nothing playing
  static constexpr int64_t kAtOnce = std::numeric_limits<int64_t>::min();
  // Before the output has rendered once, cues are asked for this far ahead.
  static constexpr int64_t kUnknownLeadNs = 100'000'000;
  // What a cue asked for "lead" ahead may lose to the caller's own delays.
  static constexpr int64_t kLeadMarginNs = 2'000'000;
  static constexpr size_t kMaxVoices = 64;

  CueMixer(SoundClock& clock, int rate);
  CueMixer(const CueMixer&) = delete;
  CueMixer& operator=(const CueMixer&) = delete;

  int rate() const { return rate_; }

  // heardAtNs: when the first sample is to be heard; kAtOnce (or a moment
  // already past) starts it with the next frame rendered.
  VoiceId Play(std::shared_ptr<const PcmSound> sound, int64_t heardAtNs = kAtOnce);
  // Until its last sample has been heard.
  bool IsPlaying(VoiceId voice);
  size_t PlayingCount();
  void Stop(VoiceId voice);
  void StopAll();
  // Drops the sounds that have not begun; those already heard in part go on.
  void CancelPending();

  // How far ahead of the moment it is to be heard a sound must be asked for.
  int64_t LeadNs() const;
  // The delay from rendering to hearing, as the last Render was told.
  int64_t OutputDelayNs() const { return delayNs_.load(std::memory_order_relaxed); }

  // Audio thread: `frames` stereo frames into out; the first is heard at
  // firstHeardNs.
  void Render(int16_t* out, size_t frames, int64_t firstHeardNs);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const PcmSound> sound;
    int64_t heardAtNs;
    size_t frame = 0;  // next frame of the sound to render
    bool begun = false;
    bool ended = false;      // every frame rendered
    int64_t heardEndNs = 0;  // when the last one is heard, once ended
  };

  void RenderChunk(int16_t* out, size_t frames, int64_t firstHeardNs);
  // The frame of a buffer whose first frame is heard at firstHeardNs that is
  // heard at atNs; negative when that moment is before the buffer.
  int64_t FrameAt(int64_t atNs, int64_t firstHeardNs, size_t frames) const;
  int64_t FramesToNs(int64_t frames) const { return frames * 1'000'000'000 / rate_; }
  using Garbage = std::vector<std::shared_ptr<const PcmSound>>;
  // Moves out the voices that `drop` picks, their sounds into garbage: sounds
  // are freed after the lock is let go, so the audio thread never waits on it.
  template <typename Pred>
  void Remove(Pred drop, Garbage& garbage);
  // Drops the sounds heard to their end; never on the audio thread.
  void Sweep(Garbage& garbage);

  SoundClock& clock_;
  const int rate_;
  PriorityInheritingMutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  std::vector<int32_t> mix_;  // the audio thread's scratch buffer
  std::atomic<int64_t> delayNs_{-1};
  std::atomic<int64_t> periodNs_{0};
};

}  // namespace kalvora
