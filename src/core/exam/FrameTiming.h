#pragma once
// When a flipped picture reached the screen, as the compositor reports it, and
// its refresh grid, so that the flash can plan each slot onto a refresh. The
// exam engine uses it where the display has such feedback; without it (X11,
// offscreen, a compositor without presentation feedback) the flash is timed
// from its flips as before. All times are on the station's clock.
#include <cstdint>
#include <optional>

namespace kalvora {

// The compositor showed the picture at a vertical refresh of its output.
inline constexpr uint32_t kPresentedAtVsync = 0x1;

struct PresentedFrame {
  bool shown = false;        // false: the compositor discarded the picture
  uint64_t presentedUs = 0;  // when it turned to light
  uint32_t refreshNs = 0;    // the output's refresh period (0: unknown)
  uint64_t msc = 0;          // the output's refresh counter
  uint32_t flags = 0;        // the compositor's feedback flags
};

// Refreshes at anchor + k × period.
struct RefreshGrid {
  uint64_t anchorUs = 0;
  uint32_t periodNs = 0;

  // The refresh nearest `us`.
  uint64_t Nearest(uint64_t us) const {
    const int64_t period = periodNs;
    const int64_t offsetNs = (static_cast<int64_t>(us) - static_cast<int64_t>(anchorUs)) * 1000;
    const int64_t k =
        offsetNs >= 0 ? (offsetNs + period / 2) / period : -((-offsetNs + period / 2) / period);
    return static_cast<uint64_t>(static_cast<int64_t>(anchorUs) + k * period / 1000);
  }
  // Whole refreshes from `due` to `shown` (0: on its refresh, 1: one late).
  int RefreshesOff(uint64_t due, uint64_t shown) const {
    const int64_t periodUs = periodNs / 1000;
    if (periodUs <= 0) return 0;
    const int64_t d = static_cast<int64_t>(shown) - static_cast<int64_t>(due);
    return static_cast<int>(d >= 0 ? (d + periodUs / 2) / periodUs
                                   : -((-d + periodUs / 2) / periodUs));
  }
};

class FrameTiming {
 public:
  virtual ~FrameTiming() = default;
  // Takes in the feedback that has come, and lets the display take in what
  // the compositor sent it (buffers given back); never waits.
  virtual void Dispatch() = 0;
  // The refresh grid from the last presented picture; none before one came.
  virtual std::optional<RefreshGrid> Grid() const = 0;
  // The next flip's picture is followed; its tag comes from LastWatched.
  virtual void WatchNextFlip() = 0;
  // The tag of the picture the last watched flip showed; 0 when it showed none.
  // Tags grow with each followed picture.
  virtual uint64_t LastWatched() const = 0;
  // The feedback of a followed picture once it came (given once).
  virtual std::optional<PresentedFrame> TakePresented(uint64_t tag) = 0;
};

}  // namespace kalvora
