/*
 * Sums up to kMaxVoices sounds into 16-bit stereo, each starting at the frame heard at its
 * requested moment. Callers add and remove voices under mutex_, while RenderChunk takes the same
 * lock to advance them and mark them ended. An ended voice stays in the list until Play, IsPlaying
 * or PlayingCount sweeps it out once its last frame has been heard. Render also publishes its
 * delay and period through atomics, so LeadNs needs no lock.
 */
#include "media/CueMixer.h"

#include <time.h>

#include <algorithm>

namespace kalvora {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
// Frames mixed at a time; a longer Render is mixed in parts.
constexpr size_t kChunkFrames = 4096;

}  // namespace

PriorityInheritingMutex::PriorityInheritingMutex() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
  pthread_mutex_init(&m_, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

int64_t MonotonicSoundClock::NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // Widened before the multiplication, which would overflow a 32-bit time_t.
  return static_cast<int64_t>(t.tv_sec) * kNsPerSecond + t.tv_nsec;
}

// A rate of zero or less becomes 1, because FramesToNs divides by it.
CueMixer::CueMixer(SoundClock& clock, int rate) : clock_(clock), rate_(rate > 0 ? rate : 1) {
  // Play evicts before it appends, so the list never outgrows this and never reallocates under the
  // lock.
  voices_.reserve(kMaxVoices);
  mix_.resize(kChunkFrames * 2);
}

CueMixer::VoiceId CueMixer::Play(std::shared_ptr<const PcmSound> sound, int64_t heardAtNs) {
  if (!sound || sound->frames() == 0) return 0;
  // Declared before the lock and so destroyed after it: the sounds are let go with the mutex
  // already free.
  Garbage garbage;
  std::lock_guard lock(mutex_);
  Sweep(garbage);
  if (voices_.size() >= kMaxVoices) {
    // Voices are only appended, and erasing keeps their order, so the front one is the oldest,
    // even if it has not begun.
    garbage.push_back(std::move(voices_.front().sound));  // the oldest gives way
    voices_.erase(voices_.begin());
  }
  voices_.push_back({nextId_, std::move(sound), heardAtNs});
  return nextId_++;
}

bool CueMixer::IsPlaying(VoiceId voice) {
  if (voice == 0) return false;
  Garbage garbage;
  std::lock_guard lock(mutex_);
  Sweep(garbage);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

size_t CueMixer::PlayingCount() {
  Garbage garbage;
  std::lock_guard lock(mutex_);
  Sweep(garbage);
  return voices_.size();
}

void CueMixer::Stop(VoiceId voice) {
  Garbage garbage;
  std::lock_guard lock(mutex_);
  Remove([&](const Voice& v) { return v.id == voice; }, garbage);
}

void CueMixer::StopAll() {
  Garbage garbage;
  std::lock_guard lock(mutex_);
  Remove([](const Voice&) { return true; }, garbage);
}

void CueMixer::CancelPending() {
  Garbage garbage;
  std::lock_guard lock(mutex_);
  Remove([](const Voice& v) { return !v.begun; }, garbage);
}

template <typename Pred>
void CueMixer::Remove(Pred drop, Garbage& garbage) {
  std::erase_if(voices_, [&](Voice& v) {
    if (!drop(v)) return false;
    garbage.push_back(std::move(v.sound));
    return true;
  });
}

void CueMixer::Sweep(Garbage& garbage) {
  const int64_t now = clock_.NowNs();
  // Rendered is not yet heard: a voice whose last frame was mixed 20 ms ahead still counts as
  // playing for those 20 ms.
  Remove([&](const Voice& v) { return v.ended && v.heardEndNs <= now; }, garbage);
}

// With a 20 ms delay and 480-frame periods at 48000 Hz, the lead is 20 + 10 + 2 = 32 ms.
int64_t CueMixer::LeadNs() const {
  const int64_t delay = delayNs_.load(std::memory_order_relaxed);
  if (delay < 0) return kUnknownLeadNs;
  // Asked for now, a sound is rendered at the next Render, a period away at most.
  return delay + periodNs_.load(std::memory_order_relaxed) + kLeadMarginNs;
}

void CueMixer::Render(int16_t* out, size_t frames, int64_t firstHeardNs) {
  // Held at 0 or more, since a negative delay tells LeadNs that nothing has been rendered yet.
  delayNs_.store(std::max<int64_t>(firstHeardNs - clock_.NowNs(), 0), std::memory_order_relaxed);
  periodNs_.store(FramesToNs(static_cast<int64_t>(frames)), std::memory_order_relaxed);
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(frames - done, kChunkFrames);
    // Each part's time is counted from the start of the buffer, so rounding does not add up. 10000
    // frames go as 4096, 4096 and 1808.
    RenderChunk(out + 2 * done, n, firstHeardNs + FramesToNs(static_cast<int64_t>(done)));
    done += n;
  }
}

int64_t CueMixer::FrameAt(int64_t atNs, int64_t firstHeardNs, size_t frames) const {
  const int64_t ahead = atNs - firstHeardNs;
  if (ahead < 0) return -1;
  // Leaving here for late moments also keeps the product below small enough for 64 bits.
  if (ahead >= FramesToNs(static_cast<int64_t>(frames))) return static_cast<int64_t>(frames);
  // The nearest frame; one that rounds to the end of the buffer begins the next.
  return (ahead * rate_ + kNsPerSecond / 2) / kNsPerSecond;
}

void CueMixer::RenderChunk(int16_t* out, size_t frames, int64_t firstHeardNs) {
  const size_t samples = frames * 2;
  std::fill(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(samples), 0);
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      if (v.ended) continue;
      size_t first = 0;
      if (!v.begun) {
        // kAtOnce is the lowest int64_t, and subtracting a positive time from it in FrameAt would
        // overflow.
        const int64_t at = v.heardAtNs == kAtOnce ? 0 : FrameAt(v.heardAtNs, firstHeardNs, frames);
        if (at >= static_cast<int64_t>(frames)) continue;  // not yet
        first = at < 0 ? 0 : static_cast<size_t>(at);      // due or already past: at once
        v.begun = true;
      }
      const size_t count = std::min(frames - first, v.sound->frames() - v.frame);
      const int16_t* from = v.sound->samples.data() + 2 * v.frame;
      int32_t* to = mix_.data() + 2 * first;
      // 64 voices at full scale reach about 2.1 million, well within 32 bits.
      for (size_t i = 0; i < count * 2; ++i) to[i] += from[i];
      v.frame += count;
      if (v.frame >= v.sound->frames()) {
        v.ended = true;
        v.heardEndNs = firstHeardNs + FramesToNs(static_cast<int64_t>(first + count));
      }
    }
  }
  // Done without the lock, as only the audio thread uses mix_. A sum of 40000 is held at 32767
  // instead of wrapping round.
  for (size_t i = 0; i < samples; ++i) {
    out[i] = static_cast<int16_t>(std::clamp(mix_[i], -32768, 32767));
  }
}

}  // namespace kalvora
