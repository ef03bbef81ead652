/*
 * Works out one scale factor for mode 0 and passes it to Qt through the environment.
 */
#include "ui/app/DisplayScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/app/DisplayGeometry.h"

namespace kalvora {

void PrepareDisplayScale(int argc, char** argv, const std::string& displayModeValue) {
  if (std::getenv("QT_SCALE_FACTOR")) return;
  if (ChooseDisplayMode(displayModeValue, {}).mode != DisplayMode::kFull) return;
  QSize screen;
  {
    // The block ends the probe before the real application object is created, as Qt allows only
    // one at a time.
    QGuiApplication probe(argc, argv);
    if (QScreen* s = probe.primaryScreen()) screen = s->size();
  }
  if (screen.isEmpty()) return;
  // The smaller ratio keeps everything visible: 1920 × 1080 gives min(2.4, 1.8) = 1.8.
  double scale = std::min(screen.width() / double(kStationScreenSize.width),
                          screen.height() / double(kStationScreenSize.height));
  if (scale > 1.0) setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
}

}  // namespace kalvora
