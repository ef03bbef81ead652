// kalvora-tool sound-offset: SoundOffsetMs found by ear, with the station's own
// number cue and sound output.
#include "SoundOffsetCommand.h"

#include <QApplication>
#include <QScreen>
#include <cstdlib>
#include <optional>

#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "core/app/StationHome.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/text/Tokens.h"
#include "media/SoundCues.h"
#include "ui/app/SoundOffsetTuner.h"

namespace kalvora::tool {
namespace {

// Must run before the QApplication is made: Qt ends the process itself when it cannot reach a
// display, and the caller's message and status 1 would be lost. A variable that is set but empty
// counts as unset.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int SoundOffset(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string station;
  std::optional<int> offset;
  for (size_t i = 0; i < args.size(); ++i) {
    int value = 0;
    // The parse and the range check are part of this condition, so "--offset abc", a value out of
    // range or a missing value falls through to the last branch and gives 2. A second folder name
    // ends there too.
    if (args[i] == "--offset" && i + 1 < args.size() && ParseInt(args[i + 1], value) &&
        value >= kSoundOffsetMinMs && value <= kSoundOffsetMaxMs) {
      offset = value;
      ++i;
    } else if (station.empty() && args[i].rfind("--", 0) != 0) {
      station = args[i];
    } else {
      return 2;
    }
  }
  if (station.empty()) station = DefaultStationFolder(HomeFolder());
  const std::string ini =
      fs::Join(fs::Join(station, paths::kConfigFolder), paths::kKenteiConfigIni);
  if (!fs::IsRegularFile(ini)) {
    err << "kalvora-tool: " << station << " is no station folder (no " << ini << ")\n";
    return 1;
  }
  if (!HasDisplay()) {
    err << "kalvora-tool: sound-offset needs a display (it flashes a square)\n";
    return 1;
  }
  // QApplication keeps referring to argc and argv for its whole life, so they are declared before
  // it and outlive it.
  int argc = 1;
  char name[] = "kalvora-tool";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  MonotonicClock clock;
  SoundCues cues(clock, fs::Join(station, paths::kSoundFolder));
  cues.Setup("dx");
  if (!cues.device().isOpen()) {
    err << "kalvora-tool: no sound output to tune\n";
    return 1;
  }
  // A value given with --offset wins over the stored one as the starting point. The ini file is
  // read in both cases, since the argument of value_or is evaluated first.
  SoundOffsetTuner tuner(cues, clock, ini, offset.value_or(ReadSoundOffsetMs(IniFile::Load(ini))));
  // A display without a window manager leaves a full-screen window small.
  if (QScreen* screen = QGuiApplication::primaryScreen()) tuner.setGeometry(screen->geometry());
  tuner.showFullScreen();
  app.exec();
  // Closing the window without saving is no failure: the status stays 0.
  if (tuner.saved()) {
    out << "SoundOffsetMs=" << tuner.offsetMs() << " written to " << ini << "\n";
  } else {
    out << "SoundOffsetMs left as it was\n";
  }
  return 0;
}

}  // namespace kalvora::tool
