#include "core/exam/AbacusLayout.h"

namespace kalvora {
namespace {

// Modes 0 and 1 share the 800 × 600 play area.
// clang-format off
//                              beam                    unit dot              tens ones  bead w h  heaven  earth tops            minus digit  y   step
constexpr AbacusLayout kH600  {{400, 205,  780, 220}, { 653, 206,  666, 219}, 490, 610, 100, 50, 155, {221, 271, 321, 371}, 100, 250, 85,  1.0};
constexpr AbacusLayout kH768  {{520, 267, 1014, 286}, { 849, 268,  866, 285}, 637, 793, 130, 65, 202, {287, 352, 417, 482}, 130, 325, 111, 1.3};
constexpr AbacusLayout kH1024 {{640, 328, 1248, 352}, {1046, 329, 1066, 351}, 784, 976, 160, 80, 248, {353, 433, 513, 593}, 160, 400, 136, 1.6};
// clang-format on

constexpr std::array<AbacusLayout, 4> kLayouts = {kH600, kH600, kH768, kH1024};

}  // namespace

const AbacusLayout& AbacusLayoutFor(DisplayMode mode) {
  const int i = static_cast<int>(mode);
  return kLayouts[i >= 0 && i < 4 ? i : 0];
}

int BeadTop(const AbacusLayout& layout, int bead) {
  if (bead >= 1 && bead <= kEarthBeads) return layout.earthY[bead - 1];
  return layout.heavenY;
}

Box BeadBox(const AbacusLayout& layout, int rodX, int bead, int dy) {
  const int top = BeadTop(layout, bead) + dy;
  return {rodX, top, rodX + layout.beadWidth - 1, top + layout.beadHeight - 1};
}

}  // namespace kalvora
