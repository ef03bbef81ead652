#pragma once
// Display modes and the two origins every drawing and screen needs.
#include <string>

namespace kalvora {

enum class DisplayMode { kFull = 0, kH600 = 1, kH768 = 2, kH1024 = 3 };

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct DisplayChoice {
  DisplayMode mode = DisplayMode::kFull;
  Size playArea{800, 600};
};

inline constexpr Size kStationScreenSize{800, 600};

// The DisplayMode value of KENTEICONFIG.ini, compared exactly; "auto" looks at the screen.
DisplayChoice ChooseDisplayMode(const std::string& value, Size screen);

struct FrameGeometry {
  Point playAreaOffset;  // where the exam engine draws
  Point dialogOrigin;    // where every 800 × 600 screen places itself
};

// Mode 0 puts both at (0, 0); the others centre the play area and the screens.
FrameGeometry ComputeFrameGeometry(const DisplayChoice& choice, Size screen);

}  // namespace kalvora
