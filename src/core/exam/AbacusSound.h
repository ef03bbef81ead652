#pragma once
// The sounds of the abacus presentation, each played to its end.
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

class AbacusSound {
 public:
  virtual ~AbacusSound() = default;
  // digit: the number spoken by kNumber and kLastNumber, else 0.
  virtual void PlayToEnd(AbacusCue cue, int digit) = 0;
};

}  // namespace kalvora
