#include "ui/app/CKalvoraApp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/platform/OsInfo.h"
#include "core/problems/assembly/StartupTestValues.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/StartNotices.h"
#include "ui/app/StartupDialogs.h"
#include "ui/app/StationBackups.h"
#include "ui/app/StationContext.h"
#include "ui/app/TerminationWatcher.h"
#include "ui/controls/StationMessage.h"
#include "ui/maintenance/CDialogCnvFile.h"

namespace kalvora {

CKalvoraApp::CKalvoraApp(CommandLine commandLine, std::string dataRoot)
    : commandLine_(std::move(commandLine)), dataRoot_(std::move(dataRoot)) {}

CKalvoraApp::~CKalvoraApp() = default;

bool CKalvoraApp::InitInstance() {
  termination_ = std::make_unique<TerminationWatcher>([this] { RequestQuit(); });

  // The conversion works on a station's files; without one the start is refused below.
  if (commandLine_.convertData && !dataRoot_.empty() && RunDataConversion()) return false;
  if (!lock_.Acquire()) return false;
  if (!OsIsSupported(OsMajorVersion())) {
    ShowStartupError(UnsupportedOsMessage());
    return false;
  }

  // Decided before anything is loaded or created, so that a refused start
  // leaves the folder it was started in as it was.
  if (StartupRefusal refusal = CheckStartable(dataRoot_); refusal != StartupRefusal::kNone) {
    ShowStartupError(RefusalMessage(refusal));
    return false;
  }

  LoadProblemFiles(bank_, profile_, dataRoot_);
  // The settings of this station folder, whatever the current folder is.
  settings_.Load(fs::Join(dataRoot_, paths::kSettingsFile));
  QScreen* screen = QGuiApplication::primaryScreen();
  QSize size = screen ? screen->size() : QSize(800, 600);
  station_ = LoadStation(settings_, dataRoot_, {size.width(), size.height()});
  if (station_.refusal != StartupRefusal::kNone) {
    ShowStartupError(RefusalMessage(station_.refusal));
    return false;
  }

  frame_ = std::make_unique<CMainFrame>(
      FrameInputs{station_.config, station_.settings, settings_, bank_, profile_});
  if (!frame_->Initialize()) return false;
  // Told before the main menu opens, over the station's own screen.
  if (settings_.damaged())
    TellDamagedSettings(paths::kSettingsFile, dataRoot_, station_.config.body);
  if (frame_->context().store) RunStoreStartChecks(*frame_->context().store);
  StartBackups();
  return !quitting_;
}

bool CKalvoraApp::RunDataConversion() {
  // OK converts and ends the program; Cancel goes on with the normal start.
  StationContext context;
  CDialogCnvFile dialog(context, dataRoot_);
  return dialog.exec() == QDialog::Accepted;
}

void CKalvoraApp::StartBackups() {
  backups_ = std::make_unique<StationBackups>(dataRoot_);
  backups_->AtStart();
}

// After the counters and settings are written, so that the copy holds them,
// and after the screens are gone; before the single-instance lock is let go.
void CKalvoraApp::WriteExitBackup() {
  if (!backups_) return;
  backups_->AtExit();
  backups_.reset();
}

int CKalvoraApp::Run() {
  while (!quitting_) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (quitting_ || frame_->closeRequested()) break;
    frame_->Step();
    // Never sleeps outside a flash; in one, up to shortly before a change.
    frame_->WaitForNextPass();
  }
  return 0;
}

int CKalvoraApp::ExitInstance() {
  if (station_.countersLoaded)
    SaveInitDat(station_.config.ConfigFile(paths::kInitDat), station_.config.counters);
  // A damaged file stays as it was for whoever repairs it, not replaced by defaults.
  if (!settings_.damaged()) settings_.Save();
  frame_.reset();
  WriteExitBackup();
  lock_.Release();
  return 0;
}

void CKalvoraApp::RequestQuit() {
  quitting_ = true;
  if (frame_) frame_->Quit();
  QCoreApplication::exit(0);  // ends any modal screen's loop as well
}

}  // namespace kalvora
