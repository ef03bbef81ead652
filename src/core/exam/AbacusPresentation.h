#pragma once
// The abacus presentation of a question whose total time is 0: one number per
// call, run to its end inside the call (pictures, voices, bead animation).
namespace kalvora {

enum class PresentKind { kMiddle = 0, kFirst = 1, kLast = 2 };

class AbacusPresentation {
 public:
  virtual ~AbacusPresentation() = default;
  // total: the running total before this number is added.
  virtual void PresentNumber(PresentKind kind, int value, int total) = 0;
};

}  // namespace kalvora
