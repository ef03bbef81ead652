// The station program: enters its station folder (setting up a new one at the
// first start of an installed station), prepares the display scale and runs
// the application object.
#include <QApplication>
#include <cstdio>

#include "ui/app/CKalvoraApp.h"
#include "ui/app/CommandLine.h"
#include "ui/app/DisplayScale.h"
#include "ui/app/FontSubstitution.h"
#include "ui/app/HeapSettings.h"
#include "ui/app/QtJapanese.h"
#include "ui/app/StationStart.h"

#ifndef KALVORA_VERSION
#define KALVORA_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  kalvora::KeepLargeBlocksInHeap();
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

  // Without a station the application object refuses the start with its message.
  const kalvora::StationStart station = kalvora::EnterStation(commandLine, argc, argv);
  if (station.outcome == kalvora::StationStart::Outcome::kCancelled) return 0;
  const std::string& dataRoot = station.folder;
  kalvora::PrepareDisplayScale(argc, argv, kalvora::ConfiguredDisplayMode(dataRoot));
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("Kalvora");
  kalvora::InstallFontSubstitutions();
  kalvora::InstallQtJapanese();

  kalvora::CKalvoraApp app(commandLine, dataRoot);
  int code = app.InitInstance() ? app.Run() : 0;
  int exitCode = app.ExitInstance();
  return code != 0 ? code : exitCode;
}
