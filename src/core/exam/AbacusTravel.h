#pragma once
// How far and how fast a moving bead travels, and how it fades in or out.
#include "core/app/StationConfig.h"
#include "core/exam/AbacusLayout.h"

namespace kalvora {

struct AbacusTravel {
  int distance = 0;  // pixels between the set place and the far place
  int step = 1;      // pixels per frame
  int fadeStep = 255;

  // Frames until the whole distance is covered.
  int Frames() const;
  // Pixels covered after the given frame (1-based).
  int Covered(int frame) const;
  // Colour level after the given frame of a bead being set or cleared; the
  // last frame reaches full or none.
  int Level(int frame, bool setting) const;
};

AbacusTravel TravelFor(const PresentationSettings& settings, const AbacusLayout& layout);

}  // namespace kalvora
