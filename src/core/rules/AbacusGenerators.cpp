#include "core/rules/AbacusGenerators.h"

namespace kalvora {

bool IsAbacusGeneratorType(int type) {
  switch (type) {
    case 2: case 10: case 20: case 30: case 40: case 50: case 28: case 43: case 56:
    case 105: case 106: case 107: case 111: case 112: case 119: case 120: case 121:
    case 202: case 203:
      return true;
    default:
      return false;
  }
}

bool GenerateAbacusQuestion(int type, GeneratorContext& ctx) {
  switch (type) {
    case 10: case 20: case 30: case 40: case 50:
      return GenerateAlternating(type, ctx);
    case 111: case 112:
      return GenerateRepeatedDigit(type, ctx);
    case 2:
      return GenerateCarryNoFive(ctx);
    case 202: case 203:
      return GenerateMasked(type, ctx);
    case 28: case 43: case 56:
      return GeneratePairStart(type, ctx);
    case 119: case 120: case 121:
      return GenerateFixed(type, ctx);
    case 105: case 106: case 107:
      return GenerateZeroEnding(type, ctx);
    default:
      return false;
  }
}

const char* GeneratorFitProblem(int type, int digits, int numberCount) {
  switch (type) {
    case 119: case 120:
      if (numberCount != 3) return "needs exactly 3 numbers";
      break;
    case 121:
      if (numberCount != 2) return "needs exactly 2 numbers";
      break;
    case 28: case 43: case 56:
      if (numberCount < 2 || numberCount > 5) return "needs 2 to 5 numbers";
      break;
    case 105: case 106:
      // Every ten balanced numbers hold one ending in 0.
      if (numberCount > 19) return "cannot have only one number ending in 0 with 20 or more numbers";
      break;
    default:
      break;
  }
  const bool oneDigit = type == 28 || type == 43 || type == 56 || type == 119 || type == 120 ||
                        type == 121;
  const bool twoDigits = type == 105 || type == 106 || type == 107 || type == 111 || type == 112;
  if (oneDigit && digits != 1) return "makes one-digit numbers";
  if (twoDigits && digits != 2) return "makes two-digit numbers";
  if (digits < 1 || digits > 3) return "digits other than 1 to 3 are generated as 1";
  if (numberCount < 1 || numberCount > 30) return "numbers per question must be 1 to 30";
  return nullptr;
}

}  // namespace kalvora
