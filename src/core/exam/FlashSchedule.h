#pragma once
// The slot bookkeeping of one question's flash: which slot runs, which number
// was shown last, late slot changes, and when the flash began and ended. Pure
// logic; the engine draws and sounds what each pass reports.
#include <cstdint>
#include <optional>

#include "core/exam/Pace.h"

namespace kalvora {

class FlashSchedule {
 public:
  enum class Event {
    kNotDue,      // the current slot still runs
    kLate,        // the change is more than 1.5 slot lengths late; nothing changed
    kShowNumber,  // an odd slot began: show number numberIndex()
    kBlank,       // an even slot began: blank screen
    kOver,        // the slot after the last blank: the flash is over
  };
  struct Step {
    Event event = Event::kNotDue;
    unsigned slot = 0;  // the slot that began (or was due)
    uint32_t due = 0;   // when the change became due
  };

  // Question start: slot, number index and late count 0, no flash times.
  void Reset();
  // Flash start: slot 0 ends at firstNumber, when number 1 is due.
  void Begin(uint32_t firstNumber, const Pace& pace);
  // At most one slot change.
  Step Pass(uint32_t now, const Pace& pace, unsigned count);
  // From now on the flash start and end, and the late changes, are judged on
  // the times the compositor reports the pictures shown (NotePresented), not on
  // the passes that flipped them.
  void JudgeOnPresentedTimes() { onPresented_ = true; }
  bool judgedOnPresentedTimes() const { return onPresented_; }
  // The picture that began `slot` reached the screen at `shown`: a slot shown
  // for longer than its limit counts as late.
  void NotePresented(unsigned slot, uint32_t shown, const Pace& pace, unsigned count);

  // When the next slot change is due.
  uint32_t NextDue(const Pace& pace) const { return DueAfter(slot_, pace); }
  // When number k (1-based) is due to be shown: the end of the blank before it.
  uint32_t NumberDue(unsigned k, const Pace& pace) const { return DueAfter(2 * k - 2, pace); }

  // The numbers are over (or abandoned): the answer phase may follow.
  void EndNumbers(unsigned count) { numberIndex_ = count + 1; }
  // The abacus presentation moves through the numbers without slots.
  unsigned AdvanceNumber() { return ++numberIndex_; }

  unsigned slot() const { return slot_; }
  unsigned numberIndex() const { return numberIndex_; }
  int lateCount() const { return lateCount_; }
  uint32_t base() const { return base_; }
  // Flash end − flash start once both are stamped.
  std::optional<uint32_t> MeasuredLength() const;
  void ClearBase() { base_ = 0; }

 private:
  uint32_t DueAfter(unsigned slot, const Pace& pace) const {
    return base_ + pace.SlotStartOffset(slot) + pace.SlotLengthMs(slot);
  }

  uint32_t base_ = 0;
  unsigned slot_ = 0;
  unsigned numberIndex_ = 0;
  int lateCount_ = 0;
  bool onPresented_ = false;
  unsigned shownSlot_ = 0;  // the last slot whose picture was seen, and when
  uint32_t shownAt_ = 0;
  std::optional<uint32_t> flashStart_;
  std::optional<uint32_t> flashEnd_;
};

}  // namespace kalvora
