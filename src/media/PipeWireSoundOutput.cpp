// The sound output on the desktop's PipeWire server. Its stream time says, at
// every graph cycle, when the cycle began on the monotonic clock and how far
// the stream is from the device, so each buffer knows when its first frame
// will be heard. SDL's PipeWire and PulseAudio drivers keep that to themselves.
#include <pipewire/pipewire.h>
#include <spa/node/io.h>
#include <spa/param/audio/format-utils.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "media/SoundOutput.h"

namespace kalvora {
namespace {

constexpr int kRate = 48000;  // the graph's own rate on a desktop: no resampling
// The quantum asked for: 5.3 ms. A cue's timing does not depend on it (its
// first frame is placed by the stream time); it bounds how far ahead cues must
// be asked for. The server may choose a larger one for other programs.
constexpr const char* kLatency = "256/48000";
constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * static_cast<int>(sizeof(int16_t));
// How long the open waits for the stream to run. A server without a sink to
// link it to (a PC without sound) never runs it, and the station must not
// wait on sounds that are never played.
constexpr auto kStartWait = std::chrono::milliseconds(1000);

void InitOnce() {
  static const bool done = [] {
    pw_init(nullptr, nullptr);
    return true;
  }();
  (void)done;
}

class PipeWireSoundOutput : public SoundOutput {
 public:
  explicit PipeWireSoundOutput(SoundRenderer& renderer) : renderer_(renderer) {}
  ~PipeWireSoundOutput() override { Close(); }

  bool Open();
  int rate() const override { return kRate; }
  std::string Describe() const override;
  unsigned TakeDropouts() override { return dropouts_.exchange(0); }

 private:
  static void OnProcess(void* self) { static_cast<PipeWireSoundOutput*>(self)->Process(); }
  static void OnState(void* self, pw_stream_state, pw_stream_state state, const char*);
  static void OnIoChanged(void* self, uint32_t id, void* area, uint32_t size);
  void Process();
  void NoteCycle(const spa_io_position* position);
  void Close();

  SoundRenderer& renderer_;
  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  spa_hook listener_{};
  pw_stream_events events_{};
  std::atomic<spa_io_position*> position_{nullptr};
  std::atomic<unsigned> dropouts_{0};
  std::atomic<uint32_t> quantum_{0};
  uint64_t nextPosition_ = 0;  // audio thread only
  std::mutex stateMutex_;
  std::condition_variable stateChanged_;
  pw_stream_state state_ = PW_STREAM_STATE_UNCONNECTED;
};

void PipeWireSoundOutput::OnState(void* self, pw_stream_state, pw_stream_state state, const char*) {
  auto* out = static_cast<PipeWireSoundOutput*>(self);
  {
    std::lock_guard lock(out->stateMutex_);
    out->state_ = state;
  }
  out->stateChanged_.notify_all();
}

void PipeWireSoundOutput::OnIoChanged(void* self, uint32_t id, void* area, uint32_t size) {
  if (id != SPA_IO_Position) return;
  auto* position = size >= sizeof(spa_io_position) ? static_cast<spa_io_position*>(area) : nullptr;
  static_cast<PipeWireSoundOutput*>(self)->position_.store(position);
}

bool PipeWireSoundOutput::Open() {
  InitOnce();
  loop_ = pw_thread_loop_new("kalvora-sound", nullptr);
  if (!loop_) return false;
  // The client configuration that gives the stream's thread real-time priority.
  context_ = pw_context_new(pw_thread_loop_get_loop(loop_),
                            pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
  if (!context_) context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
  if (!context_) return false;
  if (pw_thread_loop_start(loop_) != 0) return false;
  pw_thread_loop_lock(loop_);
  core_ = pw_context_connect(context_, nullptr, 0);
  if (!core_) {
    pw_thread_loop_unlock(loop_);
    return false;  // no server
  }
  stream_ =
      pw_stream_new(core_, "Kalvora",
                    pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback",
                                      PW_KEY_MEDIA_ROLE, "Game", PW_KEY_NODE_LATENCY, kLatency,
                                      PW_KEY_APP_NAME, "Kalvora", nullptr));
  if (!stream_) {
    pw_thread_loop_unlock(loop_);
    return false;
  }
  events_.version = PW_VERSION_STREAM_EVENTS;
  events_.state_changed = &PipeWireSoundOutput::OnState;
  events_.io_changed = &PipeWireSoundOutput::OnIoChanged;
  events_.process = &PipeWireSoundOutput::OnProcess;
  pw_stream_add_listener(stream_, &listener_, &events_, this);

  uint8_t buffer[512];
  spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
  spa_audio_info_raw info{};
  info.format = SPA_AUDIO_FORMAT_S16;
  info.rate = kRate;
  info.channels = kChannels;
  info.position[0] = SPA_AUDIO_CHANNEL_FL;
  info.position[1] = SPA_AUDIO_CHANNEL_FR;
  const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
  const int connected = pw_stream_connect(
      stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY,
      static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                   PW_STREAM_FLAG_RT_PROCESS),
      params, 1);
  pw_thread_loop_unlock(loop_);
  if (connected < 0) return false;

  std::unique_lock lock(stateMutex_);
  stateChanged_.wait_for(lock, kStartWait, [&] {
    return state_ == PW_STREAM_STATE_STREAMING || state_ == PW_STREAM_STATE_ERROR;
  });
  return state_ == PW_STREAM_STATE_STREAMING;
}

void PipeWireSoundOutput::Close() {
  if (loop_) pw_thread_loop_stop(loop_);
  if (stream_) pw_stream_destroy(stream_);
  if (core_) pw_core_disconnect(core_);
  if (context_) pw_context_destroy(context_);
  if (loop_) pw_thread_loop_destroy(loop_);
  stream_ = nullptr;
  core_ = nullptr;
  context_ = nullptr;
  loop_ = nullptr;
}

std::string PipeWireSoundOutput::Describe() const {
  char text[96];
  std::snprintf(text, sizeof text, "PipeWire %d Hz, %u frames", kRate, quantum_.load());
  return text;
}

// A cycle that did not follow on from the last one ran without this stream's
// samples: the server played silence or nothing.
void PipeWireSoundOutput::NoteCycle(const spa_io_position* position) {
  const uint64_t at = position->clock.position;
  if (nextPosition_ != 0 && at != nextPosition_) dropouts_.fetch_add(1);
  nextPosition_ = at + position->clock.duration;
  quantum_.store(static_cast<uint32_t>(position->clock.duration), std::memory_order_relaxed);
}

void PipeWireSoundOutput::Process() {
  pw_buffer* b = pw_stream_dequeue_buffer(stream_);
  if (!b) {
    dropouts_.fetch_add(1);
    return;
  }
  spa_data& d = b->buffer->datas[0];
  if (!d.data) {
    pw_stream_queue_buffer(stream_, b);
    return;
  }
  uint32_t frames = d.maxsize / kFrameBytes;
  if (b->requested != 0 && b->requested < frames) frames = static_cast<uint32_t>(b->requested);

  pw_time time{};
  pw_stream_get_time_n(stream_, &time, sizeof time);
  const spa_io_position* position = position_.load();
  int64_t graphRate = kRate;
  int64_t quantum = frames;
  if (position) {
    NoteCycle(position);
    if (position->clock.rate.denom != 0) graphRate = position->clock.rate.denom;
    quantum = static_cast<int64_t>(position->clock.duration);
  }
  // The cycle began at `now`; what is written in it reaches the device one
  // cycle later, and is heard `delay` after that. Samples still queued or in
  // the resampler come first.
  const int64_t graphFrames = quantum + time.delay;
  const int64_t ownFrames = static_cast<int64_t>(time.queued + time.buffered);
  const int64_t heard =
      time.now + graphFrames * 1'000'000'000 / graphRate + ownFrames * 1'000'000'000 / kRate;
  renderer_.Render(static_cast<int16_t*>(d.data), frames, heard);

  d.chunk->offset = 0;
  d.chunk->stride = kFrameBytes;
  d.chunk->size = frames * kFrameBytes;
  b->size = frames;
  pw_stream_queue_buffer(stream_, b);
}

}  // namespace

std::unique_ptr<SoundOutput> OpenPipeWireOutput(SoundRenderer& renderer) {
  auto out = std::make_unique<PipeWireSoundOutput>(renderer);
  if (!out->Open()) return nullptr;
  return out;
}

}  // namespace kalvora
