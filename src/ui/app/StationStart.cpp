/*
 * Settles which folder the station runs in and makes it the working directory. A new user is first
 * taken through the set-up dialog, which must create the folder before it can be entered. The
 * result tells the caller to run, or to stop because there is no folder or the user cancelled. The
 * display mode is read separately from the folder's configuration.
 */
#include "ui/app/StationStart.h"

#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "core/app/StationFolder.h"
#include "core/app/StationHome.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "ui/app/FirstStart.h"
#include "ui/app/FontSubstitution.h"
#include "ui/app/QtJapanese.h"

namespace kalvora {
namespace {

StationStart NoStation(const std::string& reason) {
  std::fprintf(stderr, "kalvora: no station folder: %s\n", reason.c_str());
  return {StationStart::Outcome::kNoStation, {}};
}

}  // namespace

StationStart EnterStation(const CommandLine& commandLine, int& argc, char** argv) {
  const std::string program = OwnProgramPath();
  const std::string templateFolder = StationTemplateFolder(program);
  const std::string home = HomeFolder();
  // Only an installed program has a station of the user's own.
  const std::string userStation =
      templateFolder.empty() || home.empty() ? std::string() : DefaultStationFolder(home);
  // The last candidate is empty when the program has no template folder or the user no home.
  StationChoice choice =
      ChooseStationFolder({commandLine.stationFolder, fs::CurrentDirectory(), userStation});

  if (choice.source == StationSource::kNone) return NoStation(choice.reason);
  if (choice.source == StationSource::kNewUser) {
    // Qt allows one application object at a time. This one lives only in this block, so the caller
    // can create its own afterwards.
    QApplication setupApp(argc, argv);
    InstallFontSubstitutions();
    InstallQtJapanese();
    if (!RunFirstStart({templateFolder, choice.folder, program, AutostartFolder(home)}))
      return {StationStart::Outcome::kCancelled, {}};
  }
  if (chdir(choice.folder.c_str()) != 0) return NoStation("cannot open " + choice.folder);
  // Read back after the change, so a relative choice is not passed on as such.
  return {StationStart::Outcome::kRun, fs::CurrentDirectory()};
}

std::string ConfiguredDisplayMode(const std::string& stationFolder) {
  constexpr const char* kDefault = "full";
  // No folder and a missing entry both give the same default.
  if (stationFolder.empty()) return kDefault;
  std::string ini =
      fs::Join(fs::Join(stationFolder, paths::kConfigFolder), paths::kKenteiConfigIni);
  return IniFile::Load(ini).Get(kKenteiSection, "DisplayMode", kDefault);
}

}  // namespace kalvora
