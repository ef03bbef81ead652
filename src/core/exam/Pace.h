#pragma once
// The pace of one question: how long each number stays up and how long the
// screen stays blank between numbers, and the slot schedule built from them.
#include <cstdint>

namespace kalvora {

// Slot 0 is the blank before number 1; odd slots show a number (slot 2k - 1
// shows number k); even slots from 2 on are blanks.
struct Pace {
  double interval = 0;
  uint32_t intervalMs = 0;
  double displayTime = 0;
  double blankTime = 0;
  uint32_t displayMs = 0;
  uint32_t blankMs = 0;
  uint32_t displayLimit = 0;  // 1.5 × displayMs: later than this the PC fell behind
  uint32_t blankLimit = 0;

  // Start of slot s after the flash base, from the real times so that late
  // passes never accumulate.
  uint32_t SlotStartOffset(unsigned slot) const;
  uint32_t SlotLengthMs(unsigned slot) const { return slot % 2 ? displayMs : blankMs; }
  uint32_t SlotLimitMs(unsigned slot) const { return slot % 2 ? displayLimit : blankLimit; }
};

// The interval T / (2n - 1) at which numbers and blanks are equally long.
inline constexpr uint32_t kEvenPaceIntervalMs = 206;
inline constexpr uint32_t kSingleNumberBlankMs = 100;

// totalMs T and count n >= 1. Slow paces keep numbers up 1.5 times as long as
// the blanks, fast paces the other way round; n × display + (n − 1) × blank = T.
Pace ComputePace(uint32_t totalMs, unsigned count);

// The measured flash length may stray from T by at most this much.
inline constexpr uint32_t kFlashLengthToleranceMs = 49;
bool FlashLengthWithinTolerance(uint32_t measuredMs, uint32_t totalMs);

}  // namespace kalvora
