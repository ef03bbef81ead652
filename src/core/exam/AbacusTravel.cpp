#include "core/exam/AbacusTravel.h"

#include <algorithm>

namespace kalvora {

int AbacusTravel::Frames() const {
  if (distance <= 0) return 0;
  return (distance + step - 1) / step;
}

int AbacusTravel::Covered(int frame) const {
  return std::min(frame * step, distance);
}

int AbacusTravel::Level(int frame, bool setting) const {
  // The whole-number fade step falls short of 255 over the travel; a cleared
  // bead left dimly lit would stay on the canvas while the next moves run.
  const int change = frame >= Frames() ? 255 : std::min(frame * fadeStep, 255);
  return setting ? change : 255 - change;
}

AbacusTravel TravelFor(const PresentationSettings& settings, const AbacusLayout& layout) {
  AbacusTravel t;
  // Clamped again here: a step of 0 would never arrive.
  const double rate = std::clamp(settings.imageMoveRate, 0.5, 2.0);
  const int speed = std::clamp(settings.speedId, 1, 20);
  t.distance = static_cast<int>(rate * layout.beadHeight);
  t.step = std::max(1, static_cast<int>(speed * layout.stepFactor));
  const int steps = t.distance / t.step;
  // A step longer than the travel arrives, and lights up, in one frame.
  t.fadeStep = steps > 0 ? 255 / steps : 255;
  return t;
}

}  // namespace kalvora
