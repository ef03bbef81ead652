/*
 * Maps each sound cue to the fixed name passed to the timing observer.
 */
#include "core/exam/AbacusSound.h"

namespace kalvora {

const char* AbacusCueName(AbacusCue cue) {
  switch (cue) {
    case AbacusCue::kStart:
      return "start";
    case AbacusCue::kEnd:
      return "end";
    case AbacusCue::kPlus:
      return "plus";
    case AbacusCue::kMinus:
      return "minus";
    case AbacusCue::kNumber:
      return "number";
    case AbacusCue::kLastNumber:
      return "last-number";
    // Shares the return below, so a value outside the enum also gets a name.
    case AbacusCue::kBeadMove:
      break;
  }
  return "bead-move";
}

}  // namespace kalvora
