#pragma once
// The sounds of the abacus presentation. Each is asked for ahead, for the
// moment it is to be heard on the exam clock; the presentation waits for it
// to be heard to its end before it goes on.
#include <cstdint>

namespace kalvora {

enum class AbacusCue {
  kStart,       // before the first number
  kEnd,         // after the last number's voice
  kPlus,        // the numbers turn positive again
  kMinus,       // a negative number follows
  kNumber,      // the digit spoken
  kLastNumber,  // the last number's digit spoken
  kBeadMove,    // a bead moves
};

// "start", "end", "plus", "minus", "number", "last-number", "bead-move".
const char* AbacusCueName(AbacusCue cue);

class AbacusSound {
 public:
  virtual ~AbacusSound() = default;
  // How far ahead of the moment it is to be heard a cue must be asked for (ms).
  virtual uint32_t LeadMs() = 0;
  // The cue heard from `at`; digit: the number spoken by kNumber and
  // kLastNumber, else 0. Returns its length in ms, 0 when it plays nothing.
  // Never waits.
  virtual uint32_t PlayAt(AbacusCue cue, int digit, uint32_t at) = 0;
  // Reads every voice ahead, so that asking for one later takes no time from
  // its lead. Called before a question's first voice is timed.
  virtual void Prepare() {}
};

}  // namespace kalvora
