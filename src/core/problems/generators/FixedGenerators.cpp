// One-digit questions drawn whole from short tables, for the very first grades.
#include <array>

#include "core/problems/generators/AbacusGenerators.h"

namespace kalvora {
namespace {

constexpr std::array<std::array<int, 3>, 18> kTriples = {{
    {1, 2, -1},
    {1, 2, -3},
    {1, 3, -1},
    {1, 3, -2},
    {1, 3, -4},
    {2, -1, 2},
    {2, -1, 3},
    {2, 1, -2},
    {2, 1, -3},
    {3, -2, 1},
    {3, -2, 3},
    {3, -1, 2},
    {3, 1, -2},
    {3, 1, -3},
    {3, 1, -4},
    {4, -3, 1},
    {4, -3, 2},
    {4, -2, 1},
}};
constexpr std::array<std::array<int, 2>, 10> kPairs = {{
    {1, 2},
    {1, 3},
    {2, 1},
    {2, -1},
    {3, 1},
    {3, -1},
    {3, -2},
    {4, -1},
    {4, -2},
    {4, -3},
}};

template <size_t N, size_t K>
void PutDrawn(GeneratorContext& ctx, const std::array<std::array<int, K>, N>& table) {
  const auto& row = table[ctx.random.PickInRange(0, static_cast<int>(N) - 1, -1)];
  for (size_t i = 0; i < K; ++i) ctx.question.values[i + 1] = row[i];
}

}  // namespace

// These questions have a fixed count of numbers; a grade with another count
// would flash numbers that the sum does not hold, so the question fails.
bool GenerateFixed(int type, GeneratorContext& ctx) {
  const int needed = type == 121 ? 2 : 3;
  if (ctx.numberCount != needed) return false;
  ctx.question.values.fill(0);
  if (type == 119) {
    ctx.question.values[1] = 5;
    ctx.question.values[2] = ctx.random.PickInRange(1, 4, -1);
    ctx.question.values[3] = -5;
  } else if (type == 120) {
    PutDrawn(ctx, kTriples);
  } else {
    PutDrawn(ctx, kPairs);
  }
  return true;
}

}  // namespace kalvora
