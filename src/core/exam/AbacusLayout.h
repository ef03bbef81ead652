#pragma once
// Where the abacus presentation draws, per display mode, in play-area pixels:
// the beam with its unit dot, the two rods of beads and the current number.
#include <array>

#include "core/app/DisplayGeometry.h"
#include "core/app/StationColours.h"

namespace kalvora {

// A rectangle as the drawing calls take it: right and bottom lie just outside.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Box&) const = default;
};

inline constexpr Rgb kBeamColour{87, 24, 24};
inline constexpr Rgb kBeadColour{255, 255, 0};

inline constexpr int kHeavenBead = 0;  // bead 0; earth beads are 1..4 from the beam down
inline constexpr int kEarthBeads = 4;

struct AbacusLayout {
  Box beam;
  Box unitDot;
  int tensRodX = 0;  // left edge of the rod's beads
  int onesRodX = 0;
  int beadWidth = 0;
  int beadHeight = 0;
  int heavenY = 0;                        // top of the heaven bead when set
  std::array<int, kEarthBeads> earthY{};  // tops of earth beads 1..4 when set
  int minusX = 0;                         // current number: its minus picture,
  int digitX = 0;                         // its ones digit picture,
  int numberY = 0;                        // and their top
  double stepFactor = 1.0;                // bead step per frame = SpeedID × this
};

const AbacusLayout& AbacusLayoutFor(DisplayMode mode);

// Top of a bead when set.
int BeadTop(const AbacusLayout& layout, int bead);
// The ellipse of a bead on the rod at rodX, shifted dy pixels from its set place.
Box BeadBox(const AbacusLayout& layout, int rodX, int bead, int dy = 0);

}  // namespace kalvora
