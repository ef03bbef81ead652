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

}  // namespace kalvora
