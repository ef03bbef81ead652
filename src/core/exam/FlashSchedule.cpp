/*
 * Steps a flash through odd number slots and even blank slots. Due times all count from one base,
 * so a pass that comes a little late does not push back later changes. Reset leaves that base
 * alone; Begin sets it.
 */
#include "core/exam/FlashSchedule.h"

namespace kalvora {

void FlashSchedule::Reset() {
  slot_ = 0;
  numberIndex_ = 0;
  lateCount_ = 0;
  onPresented_ = false;
  shownSlot_ = 0;
  flashStart_.reset();
  flashEnd_.reset();
}

void FlashSchedule::Begin(uint32_t firstNumber, const Pace& pace) {
  base_ = firstNumber - pace.blankMs;
  lateCount_ = 0;
}

FlashSchedule::Step FlashSchedule::Pass(uint32_t now, const Pace& pace, unsigned count) {
  const uint32_t start = base_ + pace.SlotStartOffset(slot_);
  const uint32_t length = pace.SlotLengthMs(slot_);
  // Clock values wrap: "before" is a negative signed difference.
  const uint32_t elapsed = static_cast<int32_t>(now - start) < 0 ? 0 : now - start;
  Step step{Event::kNotDue, slot_ + 1, start + length};
  if (elapsed < length) return step;
  // The slot stays put, so another pass at this point counts the same change as late again.
  if (elapsed > pace.SlotLimitMs(slot_)) {
    ++lateCount_;
    step.event = Event::kLate;
    return step;
  }
  ++slot_;
  if (slot_ % 2 == 1) {
    // Slots 1 and 3 give numbers 1 and 2; with count 10, slot 21 gives 11, past the last number.
    numberIndex_ = (slot_ + 1) / 2;
    if (numberIndex_ > count) {
      step.event = Event::kOver;
      return step;
    }
    if (numberIndex_ == 1 && !onPresented_) flashStart_ = now;
    step.event = Event::kShowNumber;
    return step;
  }
  if (numberIndex_ == count && !onPresented_) flashEnd_ = now;
  step.event = Event::kBlank;
  return step;
}

void FlashSchedule::NotePresented(unsigned slot, uint32_t shown, const Pace& pace, unsigned count) {
  if (slot == 0) return;
  // Slot 0 is the start cue's pause, shown by no picture of the flash.
  if (slot > 1 && shownSlot_ == slot - 1) {
    // Only neighbouring slots compare: slot 4 reported right after slot 2 would span two slots.
    const int32_t elapsed = static_cast<int32_t>(shown - shownAt_);
    if (elapsed > static_cast<int32_t>(pace.SlotLimitMs(slot - 1))) ++lateCount_;
  }
  shownSlot_ = slot;
  shownAt_ = shown;
  if (slot == 1) flashStart_ = shown;
  if (slot == 2 * count) flashEnd_ = shown;
}

std::optional<uint32_t> FlashSchedule::MeasuredLength() const {
  if (!flashStart_ || !flashEnd_) return std::nullopt;
  // Unsigned subtraction stays right when the clock wraps between the stamps.
  return *flashEnd_ - *flashStart_;
}

}  // namespace kalvora
