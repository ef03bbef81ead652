// The station program: finds its folder (setting up a new one at the first
// start of an installed station), prepares the display scale and runs the
// application object.
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "core/app/SchoolSetup.h"
#include "core/app/Startup.h"
#include "core/app/StationHome.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "ui/app/CKalvoraApp.h"
#include "ui/app/CommandLine.h"
#include "ui/app/DisplayScale.h"
#include "ui/app/FirstStart.h"
#include "ui/app/FontSubstitution.h"
#include "ui/app/QtJapanese.h"

#ifndef KALVORA_VERSION
#define KALVORA_VERSION "unknown"
#endif

namespace {

// The program folder; without the program file the station works in the
// current folder rather than at the root of the file system.
std::string LocateDataRoot() {
  using namespace kalvora;
  std::string cwd = fs::CurrentDirectory();
  return LocateProgramFolder(cwd, paths::kProgramName).value_or(cwd);
}

// The display mode is needed before the application object exists.
std::string ConfiguredDisplayMode(const std::string& root) {
  using namespace kalvora;
  std::string ini = fs::Join(fs::Join(root, paths::kConfigFolder), paths::kKenteiConfigIni);
  return IniFile::Load(ini).Get(kKenteiSection, "DisplayMode", "full");
}

// An installed station started where no station folder is found (from the
// desktop, say) runs in the user's own station folder, set up at its first
// start. Returns that folder, or empty to go on as before in the current
// folder; false when the user cancelled the set-up.
bool ChooseUserStation(int& argc, char** argv, std::string& folder) {
  using namespace kalvora;
  folder.clear();
  if (LocateProgramFolder(fs::CurrentDirectory(), paths::kProgramName)) return true;
  const std::string program = OwnProgramPath();
  const std::string templateFolder = StationTemplateFolder(program);
  const std::string home = HomeFolder();
  if (templateFolder.empty() || home.empty()) return true;
  folder = DefaultStationFolder(home);
  if (!IsFreeForNewStation(folder)) return true;
  QApplication setupApp(argc, argv);
  InstallFontSubstitutions();
  InstallQtJapanese();
  return RunFirstStart({templateFolder, folder, program, AutostartFolder(home)});
}

}  // namespace

int main(int argc, char** argv) {
  kalvora::CommandLine commandLine = kalvora::ParseCommandLine(argc, argv);
  if (commandLine.showVersion) {
    std::printf("kalvora %s\n", KALVORA_VERSION);
    return 0;
  }
  if (commandLine.showHelp) {
    std::printf("%s\n", kalvora::kUsage);
    return 0;
  }
  for (const auto& arg : commandLine.ignored)
    std::fprintf(stderr, "kalvora: ignoring the unknown argument %s\n", arg.c_str());

  std::string stationFolder = commandLine.stationFolder;
  if (stationFolder.empty() && !ChooseUserStation(argc, argv, stationFolder)) return 0;
  if (!stationFolder.empty() && chdir(stationFolder.c_str()) != 0) {
    std::fprintf(stderr, "kalvora: cannot open the station folder %s\n", stationFolder.c_str());
    return 2;
  }
  const std::string dataRoot = LocateDataRoot();
  kalvora::PrepareDisplayScale(argc, argv, ConfiguredDisplayMode(dataRoot));
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("Kalvora");
  kalvora::InstallFontSubstitutions();
  kalvora::InstallQtJapanese();

  kalvora::CKalvoraApp app(commandLine, dataRoot);
  int code = app.InitInstance() ? app.Run() : 0;
  int exitCode = app.ExitInstance();
  return code != 0 ? code : exitCode;
}
