/*
 * Runs a table of display settings and screen sizes through the mode choice, then feeds each
 * choice into the frame geometry.
 */
#include <gtest/gtest.h>

#include "core/app/DisplayGeometry.h"

namespace kalvora {
namespace {

TEST(DisplayGeometry, ModesAndOrigins) {
  struct Case {
    const char* value;
    Size screen;
    DisplayMode mode;
    Size play;
    Point offset, origin;
  } cases[] = {
      {"auto", {1366, 768}, DisplayMode::kH768, {1024, 768}, {171, 0}, {283, 84}},
      {"auto", {1280, 1024}, DisplayMode::kH1024, {1280, 1024}, {0, 0}, {240, 212}},
      {"auto", {1280, 720}, DisplayMode::kH600, {800, 600}, {240, 60}, {240, 60}},
      {"full", {1920, 1080}, DisplayMode::kFull, {800, 600}, {0, 0}, {0, 0}},
      {"junk", {1366, 768}, DisplayMode::kFull, {800, 600}, {0, 0}, {0, 0}},
      {"H600", {1920, 1080}, DisplayMode::kH600, {800, 600}, {560, 240}, {560, 240}},
      {"H1024", {1024, 768}, DisplayMode::kH1024, {1280, 1024}, {-128, -128}, {112, 84}},
  };
  for (const auto& c : cases) {
    DisplayChoice choice = ChooseDisplayMode(c.value, c.screen);
    EXPECT_EQ(choice.mode, c.mode) << c.value;
    EXPECT_EQ(choice.playArea, c.play) << c.value;
    // Half the leftover space places the play area, and the 800 x 600 dialog is centred inside it.
    // H1024 on 1024 x 768 gives (1024 - 1280) / 2 = -128, then -128 + (1280 - 800) / 2 = 112. Full
    // mode stays at 0, 0.
    FrameGeometry g = ComputeFrameGeometry(choice, c.screen);
    EXPECT_EQ(g.playAreaOffset, c.offset) << c.value << " " << c.screen.width;
    EXPECT_EQ(g.dialogOrigin, c.origin) << c.value << " " << c.screen.width;
  }
}

}  // namespace
}  // namespace kalvora
