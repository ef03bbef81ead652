/*
 * Takes one backup from start to finish in a fixed order: find the drive, fill in a snapshot
 * request, write and read back behind the wait window, report. A cancelled drive question ends it
 * before a request is built. The request and the result are locals that the work uses by
 * reference, so this flow relies on RunWithWaitWindow returning only once the work is over.
 */
#include "ui/maintenance/StickBackup.h"

#include "core/backup/BackupTexts.h"
#include "core/backup/CheckedBackup.h"
#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"
#include "core/store/StoreFiles.h"
#include "ui/app/StationContext.h"
#include "ui/controls/StationMessage.h"
#include "ui/controls/WaitWindow.h"
#include "ui/lists/UsbOutput.h"

namespace kalvora {
namespace {

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

QString Outcome(const backup::CheckedBackupResult& result) {
  // The snapshot is tested first, so when neither part is ok the message names the snapshot's own
  // fault and not the general read-back text.
  if (!result.snapshot.ok())
    return UsbNotCopiedText() + "\n" + Text(backup::FaultText(result.snapshot.fault));
  if (!result.readBack.ok()) return UsbNotCopiedText() + "\n" + Text(backup::NotWholeText());
  return QStringLiteral(
             "USBメモリー等にバックアップを書き出しました。\n%1\n（%2 "
             "ファイル、読み返して確かめました）")
      .arg(Text(result.snapshot.folder))
      .arg(result.snapshot.files);
}

}  // namespace

QString StickBackupRequestText() {
  return QStringLiteral(
      "バックアップ用のUSBメモリー等を挿入して下さい。\n準備ができたらOKボタンを押して下さい。");
}

QString StickBackupCaption() {
  return QStringLiteral("データのバックアップ");
}

bool BackUpToStick(QWidget* parent, StationContext& context, const std::string& station) {
  const std::string configured = context.config ? context.config->usbOutputFolder : std::string();
  std::unique_ptr<DriveFinder> finder = MakeDriveFinder(configured);
  std::string drive;
  if (!AskForUsbDrive(parent, context, *finder, {StickBackupRequestText(), StickBackupCaption()},
                      drive))
    return false;
  backup::SnapshotRequest request;
  request.station = station;
  request.backupFolder = drive + backup::kStickBackupFolder;
  request.now = CurrentLocalTime();
  // The lock file is the one in the station's temp folder, not one on the stick.
  request.storeLock =
      fs::Join(fs::Join(station, store_files::kTempFolder), store_files::kStoreLock);
  request.lockWait = fs::ScopedFileLock::kDefaultWait;
  backup::CheckedBackupResult result;
  RunWithWaitWindow(parent, QStringLiteral("USBメモリー等にバックアップを書き出しています…"),
                    StickBackupCaption(), [&] {
                      fs::MakeDirectories(request.backupFolder);
                      result = backup::WriteCheckedSnapshot(request);
                    });
  ShowStationMessage(parent, Outcome(result), StickBackupCaption(),
                     result.ok() ? QMessageBox::Information : QMessageBox::Warning);
  // The same ok() picks the icon above, so a warning box goes with false.
  return result.ok();
}

}  // namespace kalvora
