#pragma once
// Records what a PipeWire sink plays, from its monitor, with the monotonic
// time at which each buffer's first frame was played: the graph cycle's own
// time, not when the recorder happened to run.
#include <cstdint>
#include <string>

namespace kalvora::probe {

inline constexpr int kRecordRate = 48000;

// Until SIGINT or SIGTERM: PREFIX.raw (the left channel, 16-bit, 48 kHz) and
// PREFIX.stamps (one line per buffer: its first frame, the time it was played
// in ns, the time the recorder got it in ns). Prints "recording" once the first
// buffer has come. Returns the exit status.
int RecordMonitor(const std::string& sink, const std::string& prefix, int maxSeconds);

}  // namespace kalvora::probe
