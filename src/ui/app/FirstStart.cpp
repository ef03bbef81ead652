#include "ui/app/FirstStart.h"

#include <cstdio>

#include "core/app/SchoolSetup.h"
#include "core/app/StationHome.h"
#include "ui/app/SchoolSetupDialog.h"

namespace kalvora {

bool RunFirstStart(const FirstStartPlaces& places) {
  SchoolSetupDialog dialog(places.stationFolder, [&](const SchoolSetup& setup, bool kiosk) {
    std::string fault =
        CreateStation(places.templateFolder, places.stationFolder, places.programPath, setup);
    // The school is set up by now; a kiosk entry that cannot be written only gets a line.
    if (fault.empty() && kiosk &&
        !SetKioskAutostart(places.autostartFolder, true, places.programPath, places.stationFolder))
      std::fprintf(stderr, "kalvora: cannot write the autostart entry in %s\n",
                   places.autostartFolder.c_str());
    return fault;
  });
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace kalvora
