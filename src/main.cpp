// The station program: finds its folder, prepares the display scale and runs
// the application object.
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "core/app/Startup.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "ui/app/CKalvoraApp.h"
#include "ui/app/CommandLine.h"
#include "ui/app/DisplayScale.h"
#include "ui/app/FontSubstitution.h"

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

}  // namespace

int main(int argc, char** argv) {
  kalvora::CommandLine commandLine = kalvora::ParseCommandLine(argc, argv);
  if (!commandLine.valid) {
    std::fprintf(stderr, "kalvora: %s\nusage: kalvora [CNVFILE] [--station FOLDER]\n",
                 commandLine.error.c_str());
    return 2;
  }
  if (!commandLine.stationFolder.empty() && chdir(commandLine.stationFolder.c_str()) != 0) {
    std::fprintf(stderr, "kalvora: cannot open the station folder %s\n",
                 commandLine.stationFolder.c_str());
    return 2;
  }
  const std::string dataRoot = LocateDataRoot();
  kalvora::PrepareDisplayScale(argc, argv, ConfiguredDisplayMode(dataRoot));
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("Kalvora");
  kalvora::InstallFontSubstitutions();

  kalvora::CKalvoraApp app(commandLine, dataRoot);
  int code = app.InitInstance() ? app.Run() : 0;
  int exitCode = app.ExitInstance();
  return code != 0 ? code : exitCode;
}
