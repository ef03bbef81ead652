#pragma once
// Colours the display and the screens share.
#include <cstdint>

namespace kalvora {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// Around and behind every modal screen.
inline constexpr Rgb kBackdropColour{16, 21, 241};

}  // namespace kalvora
