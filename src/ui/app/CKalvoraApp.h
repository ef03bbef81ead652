#pragma once
// The application object: start-up, the main loop that polls the exam between
// window messages, and exit processing.
#include <memory>
#include <string>

#include "core/app/SettingsStore.h"
#include "core/app/Startup.h"
#include "core/platform/InstanceLock.h"
#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/files/ProfileForm.h"
#include "ui/app/CommandLine.h"

namespace kalvora {

class CMainFrame;
class StationBackups;
class TerminationWatcher;

class CKalvoraApp {
 public:
  // dataRoot: the station folder entered before the application object
  // existed (absolute); empty when none was found, which refuses the start.
  CKalvoraApp(CommandLine commandLine, std::string dataRoot);
  ~CKalvoraApp();

  // True to run the main loop; false ends the process (after ExitInstance).
  bool InitInstance();
  int Run();
  int ExitInstance();

  // Ends the main loop and every modal screen in order.
  void RequestQuit();

  const std::string& dataRoot() const { return dataRoot_; }

 private:
  bool RunDataConversion();
  void StartBackups();
  void WriteExitBackup();

  CommandLine commandLine_;
  std::string dataRoot_;
  InstanceLock lock_;
  SettingsStore settings_;
  StationLoad station_;
  ProblemBank bank_;
  ProfileForm profile_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<TerminationWatcher> termination_;
  std::unique_ptr<StationBackups> backups_;  // only for a station that started
  bool quitting_ = false;
};

}  // namespace kalvora
