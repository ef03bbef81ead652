/*
 * Records what a PipeWire sink plays, with times, until SIGINT or SIGTERM. RecordMonitor reserves
 * the room and opens a capture stream on the sink's monitor; OnProcess appends samples and stamps
 * on the real-time thread, while the calling thread waits for the first block and then sleeps in
 * sigwait. The two share a Recording without a lock: the calling thread reads only an atomic while
 * the stream runs, and the vectors after it is destroyed. WriteFiles then saves the left channel
 * as bare samples and the stamps as text.
 */
#include "MonitorRecorder.h"

#include <pipewire/pipewire.h>
#include <signal.h>
#include <spa/param/audio/format-utils.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <vector>

namespace kalvora::probe {
namespace {

// One per block: `frame` is the index in `left` of its first sample, and both times are on the
// monotonic clock, so they can be subtracted.
struct Stamp {
  uint64_t frame;
  int64_t playedNs;
  int64_t arrivedNs;
};

int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Filled on the stream's real-time thread into room reserved beforehand; the
// files are written once recording has stopped.
struct Recording {
  pw_stream* stream = nullptr;
  std::vector<int16_t> left;
  std::vector<Stamp> stamps;
  std::atomic<bool> started{false};
  std::atomic<bool> full{false};
};

void OnProcess(void* data) {
  auto* r = static_cast<Recording*>(data);
  pw_buffer* b = pw_stream_dequeue_buffer(r->stream);
  if (!b) return;
  const int64_t arrived = MonotonicNs();
  const spa_data& d = b->buffer->datas[0];
  if (d.data && d.chunk) {
    const auto* in =
        reinterpret_cast<const int16_t*>(static_cast<const uint8_t*>(d.data) + d.chunk->offset);
    const size_t frames = d.chunk->size / (2 * sizeof(int16_t));
    pw_time time{};
    pw_stream_get_time_n(r->stream, &time, sizeof time);
    const int64_t rate = time.rate.denom ? time.rate.denom : kRecordRate;
    // The delay counts ticks of `rate`, so 480 at 48000 is 10 ms, taken off the time of the report
    // to get when the block's sound was played.
    const int64_t played = time.now - time.delay * 1'000'000'000 / rate;
    // Staying within capacity keeps push_back from allocating on the real-time thread. A block
    // that does not fit is dropped whole, so samples and stamps stay in step.
    if (r->left.size() + frames <= r->left.capacity() && r->stamps.size() < r->stamps.capacity()) {
      r->stamps.push_back({r->left.size(), played, arrived});
      for (size_t i = 0; i < frames; ++i) r->left.push_back(in[2 * i]);
      r->started = true;
    } else {
      r->full = true;
    }
  }
  // Goes back even when its samples were skipped, or the stream would run out of buffers.
  pw_stream_queue_buffer(r->stream, b);
}

bool WriteFiles(const Recording& r, const std::string& prefix) {
  std::FILE* raw = std::fopen((prefix + ".raw").c_str(), "wb");
  std::FILE* stamps = std::fopen((prefix + ".stamps").c_str(), "w");
  bool ok = raw && stamps;
  if (ok) ok = std::fwrite(r.left.data(), sizeof(int16_t), r.left.size(), raw) == r.left.size();
  for (const Stamp& s : r.stamps) {
    if (ok)
      ok =
          std::fprintf(stamps, "%llu %lld %lld\n", static_cast<unsigned long long>(s.frame),
                       static_cast<long long>(s.playedNs), static_cast<long long>(s.arrivedNs)) > 0;
  }
  // fclose comes first in the expression, so the file is closed even after a failure, and errors
  // in flushing its last data count too.
  if (raw) ok = std::fclose(raw) == 0 && ok;
  if (stamps) ok = std::fclose(stamps) == 0 && ok;
  return ok;
}

}  // namespace

int RecordMonitor(const std::string& sink, const std::string& prefix, int maxSeconds) {
  // The signals that end the recording are taken by sigwait, not by a handler.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Must come before PipeWire starts its threads: they inherit the mask, and a thread without it
  // could take the signal and end the process.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  Recording r;
  r.left.reserve(static_cast<size_t>(maxSeconds) * kRecordRate);
  r.stamps.reserve(static_cast<size_t>(maxSeconds) * kRecordRate / 16);
  pw_init(nullptr, nullptr);
  pw_thread_loop* loop = pw_thread_loop_new("kalvora-monitor", nullptr);
  pw_context* context =
      pw_context_new(pw_thread_loop_get_loop(loop),
                     pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
  pw_thread_loop_start(loop);
  pw_thread_loop_lock(loop);
  pw_core* core = context ? pw_context_connect(context, nullptr, 0) : nullptr;
  if (!core) {
    pw_thread_loop_unlock(loop);
    std::fprintf(stderr, "kalvora-sound-probe: no PipeWire server\n");
    return 1;
  }
  // The same quantum as the station asks for, so that the graph keeps it.
  r.stream =
      pw_stream_new(core, "kalvora-monitor",
                    pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture",
                                      PW_KEY_STREAM_CAPTURE_SINK, "true", PW_KEY_TARGET_OBJECT,
                                      sink.c_str(), PW_KEY_NODE_LATENCY, "256/48000", nullptr));
  // The stream keeps pointers to events, listener and r, so they must live until it is destroyed.
  static pw_stream_events events{};
  events.version = PW_VERSION_STREAM_EVENTS;
  events.process = &OnProcess;
  spa_hook listener{};
  pw_stream_add_listener(r.stream, &listener, &events, &r);
  uint8_t buffer[512];
  spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
  spa_audio_info_raw info{};
  info.format = SPA_AUDIO_FORMAT_S16;
  info.rate = kRecordRate;
  info.channels = 2;
  info.position[0] = SPA_AUDIO_CHANNEL_FL;
  info.position[1] = SPA_AUDIO_CHANNEL_FR;
  const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
  pw_stream_connect(
      r.stream, PW_DIRECTION_INPUT, PW_ID_ANY,
      static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                   PW_STREAM_FLAG_RT_PROCESS),
      params, 1);
  pw_thread_loop_unlock(loop);

  // Waits up to 500 x 10 ms = 5 s for the first block.
  for (int i = 0; i < 500 && !r.started; ++i) {
    const timespec tick{0, 10'000'000};
    nanosleep(&tick, nullptr);
  }
  if (!r.started) {
    std::fprintf(stderr, "kalvora-sound-probe: the monitor of %s gives nothing\n", sink.c_str());
    return 1;
  }
  std::printf("recording\n");
  // Output to a pipe is buffered, so without the flush a waiting reader would not learn that
  // recording has begun.
  std::fflush(stdout);
  int signal = 0;
  // A signal sent earlier is still pending and is taken here at once.
  sigwait(&stop, &signal);

  pw_thread_loop_stop(loop);
  pw_stream_destroy(r.stream);
  pw_core_disconnect(core);
  pw_context_destroy(context);
  pw_thread_loop_destroy(loop);
  if (r.full) std::fprintf(stderr, "kalvora-sound-probe: recording cut at %d s\n", maxSeconds);
  return WriteFiles(r, prefix) ? 0 : 1;
}

}  // namespace kalvora::probe
