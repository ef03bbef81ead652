/*
 * Picks a play area from the mode value and the screen size, then centres it and the station
 * screens.
 */
#include "core/app/DisplayGeometry.h"

namespace kalvora {

DisplayChoice ChooseDisplayMode(const std::string& value, Size screen) {
  if (value == "H600") return {DisplayMode::kH600, {800, 600}};
  if (value == "H768") return {DisplayMode::kH768, {1024, 768}};
  if (value == "H1024") return {DisplayMode::kH1024, {1280, 1024}};
  if (value == "auto") {
    if (screen.width >= 1280 && screen.height >= 1024) return {DisplayMode::kH1024, {1280, 1024}};
    if (screen.width < 1024 || screen.height < 768) return {DisplayMode::kH600, {800, 600}};
    return {DisplayMode::kH768, {1024, 768}};
  }
  return {DisplayMode::kFull, {800, 600}};
}

// In mode kH768 on a 1280 × 1024 screen the play area starts at (128, 128) and the dialogs at
// (240, 212). A screen smaller than the area gives negative origins.
FrameGeometry ComputeFrameGeometry(const DisplayChoice& choice, Size screen) {
  if (choice.mode == DisplayMode::kFull) return {};
  return {
      {(screen.width - choice.playArea.width) / 2, (screen.height - choice.playArea.height) / 2},
      {(screen.width - kStationScreenSize.width) / 2,
       (screen.height - kStationScreenSize.height) / 2}};
}

}  // namespace kalvora
