// kalvora-tool backup, verify and restore: the station's backup copies from a
// terminal, with an exit status of its own for each kind of failure.
#include <cstring>
#include <filesystem>

#include "ToolCommands.h"
#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "core/app/StationHome.h"
#include "core/app/StationPaths.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/CheckedBackup.h"
#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotRestore.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/backup/SnapshotWriter.h"
#include "core/platform/DriveFinder.h"
#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"
#include "core/platform/InstanceLock.h"
#include "core/store/StoreFiles.h"
#include "core/text/Cp932.h"

namespace kalvora::tool {
namespace {

namespace stdfs = std::filesystem;

// Works on the text of the path alone: a relative path is taken from the current folder and "."
// and ".." are folded, so /a/b/../c becomes /a/c. Links are not resolved, and the path need not
// exist yet.
std::string Absolute(const std::string& path) {
  return stdfs::absolute(path).lexically_normal().string();
}

// The config folder is the only sign looked for. Backup relies on this to tell a station from a
// destination when it gets a single argument.
bool IsStation(const std::string& folder) {
  return fs::IsDirectory(fs::Join(folder, paths::kConfigFolder));
}

// Backup and Restore both pass this one path on as their store lock. They must go on sharing it,
// or a backup could copy a store while a restore is replacing it.
std::string StoreLockOf(const std::string& station) {
  return fs::Join(fs::Join(station, store_files::kTempFolder), store_files::kStoreLock);
}

// Faults without a case of their own end as kStatusFailed, so a new SnapshotFault needs a case
// here only if scripts must tell it apart.
int StatusOf(backup::SnapshotFault fault) {
  switch (fault) {
    case backup::SnapshotFault::kNone:
      return kStatusDone;
    case backup::SnapshotFault::kNoStation:
    case backup::SnapshotFault::kNoDestination:
      return kStatusMissing;
    case backup::SnapshotFault::kFull:
      return kStatusFull;
    case backup::SnapshotFault::kReadOnly:
      return kStatusReadOnly;
    default:
      return kStatusFailed;
  }
}

// Units are powers of 1024 and the switch comes at 1048576 bytes: 1048575 bytes print as "1024
// KB", 1572864 as "1.5 MB", and 400 bytes round down to "0 KB".
std::string Size(uint64_t bytes) {
  char text[32];
  if (bytes < (1u << 20)) {
    std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1048576.0);
  }
  return text;
}

// The stick the station would copy to (its UsbOutputFolder, else the one
// removable drive mounted), with the folder the copies go into.
int FindStick(const std::string& station, std::string& folder, std::ostream& err) {
  const IniFile ini =
      IniFile::Load(fs::Join(fs::Join(station, paths::kConfigFolder), paths::kKenteiConfigIni));
  // The value is converted from CP932 before it is used as a path, since a folder name with
  // Japanese characters would not match otherwise.
  std::string configured = Cp932ToUtf8(ini.Get(kKenteiSection, "UsbOutputFolder", ""));
  // A relative UsbOutputFolder counts from the station folder, not from where the command was
  // started. An empty value stays empty; joined, it would name the station itself.
  if (!configured.empty() && configured.front() != '/') configured = fs::Join(station, configured);
  std::string drive;
  // Only a result of 1 is a usable drive. 0 is reported as none found and anything else as
  // several, because the copy must not go to a stick picked by chance.
  const int found = MakeDriveFinder(configured)->FindDrive(drive);
  if (found != 1) {
    err << "kalvora-tool backup: "
        << (found == 0 ? "USBメモリー等が見つかりません。" : "USBメモリー等が複数入っています。")
        << "1個にしてやり直すか、書き出し先のフォルダを指定して下さい。\n";
    return kStatusMissing;
  }
  // The two parts are joined as they are, so the separator has to come from one of them.
  folder = drive + backup::kStickBackupFolder;
  return kStatusDone;
}

void PrintFindings(const std::vector<backup::FileFinding>& findings, std::ostream& out) {
  out << backup::FindingLines(findings, findings.size());
}

}  // namespace

int Backup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Backup takes no options, so an argument starting with "--" is refused rather than used as a
  // folder name. Such a folder can still be given as ./--name.
  for (const std::string& arg : args) {
    if (arg.rfind("--", 0) == 0) return kStatusUsage;
  }
  if (args.size() > 2) return kStatusUsage;
  // The default holds unless an argument names a station. Two arguments are station and
  // destination; a single one is the station if it has the config folder, and otherwise the
  // destination for the default station.
  std::string station = DefaultStationFolder(HomeFolder());
  std::string dest;
  if (args.size() == 2) {
    station = args[0];
    dest = args[1];
  } else if (args.size() == 1) {
    (IsStation(args[0]) ? station : dest) = args[0];
  }
  station = Absolute(station);
  if (!IsStation(station)) {
    err << "kalvora-tool backup: " << backup::FaultText(backup::SnapshotFault::kNoStation) << " "
        << station << "\n";
    return kStatusMissing;
  }
  // Still empty only when no destination was given. FindStick has already written its message, so
  // its status is just passed on.
  if (dest.empty()) {
    if (int status = FindStick(station, dest, err); status != kStatusDone) return status;
    // The stick itself is there; the copies go into a folder of their own on it.
    fs::MakeDirectories(dest);
  }
  dest = Absolute(dest);

  backup::SnapshotRequest request;
  request.station = station;
  request.backupFolder = dest;
  request.now = CurrentLocalTime();
  request.storeLock = StoreLockOf(station);
  request.lockWait = fs::ScopedFileLock::kDefaultWait;
  const backup::CheckedBackupResult result = backup::WriteCheckedSnapshot(request);
  const backup::SnapshotOutcome& outcome = result.snapshot;
  // The write fault is handled before the read-back result, which says something only about a
  // snapshot that was written.
  if (!outcome.ok()) {
    err << "kalvora-tool backup: " << backup::FaultText(outcome.fault) << " " << outcome.detail;
    if (outcome.error != 0) err << " (" << std::strerror(outcome.error) << ")";
    err << "\n";
    return StatusOf(outcome.fault);
  }
  // The snapshot was written but did not read back as it should. Its folder is named and the
  // status differs from a failed write, so a caller can tell the two apart.
  if (!result.readBack.ok()) {
    err << "kalvora-tool backup: " << backup::NotWholeText() << " " << outcome.folder << "\n";
    PrintFindings(result.readBack.findings, err);
    return kStatusNotWhole;
  }
  const int removed = result.removed;
  out << "バックアップを書き出しました: " << outcome.folder << "\n"
      << "  " << outcome.files << " ファイル、" << Size(outcome.bytes) << "（うち "
      << outcome.linked << " ファイルは前回のコピーと共有）、読み返して確かめました。\n";
  if (removed > 0) out << "  古いバックアップを " << removed << " 件削除しました。\n";
  return kStatusDone;
}

int Verify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) return kStatusUsage;
  const std::string snapshot = Absolute(args[0]);
  if (!fs::IsDirectory(snapshot)) {
    err << "kalvora-tool verify: no such snapshot folder " << snapshot << "\n";
    return kStatusMissing;
  }
  const backup::VerifyReport report = backup::VerifySnapshot(snapshot, {true});
  // The manifest comes first because the files are checked against it. Its own fault text is shown
  // instead of file findings.
  if (!report.manifestOk) {
    err << "kalvora-tool verify: " << backup::NotWholeText() << " (" << report.manifestFault << ") "
        << snapshot << "\n";
    return kStatusNotWhole;
  }
  if (!report.ok()) {
    err << "kalvora-tool verify: " << backup::NotWholeText() << " " << snapshot << "\n";
    PrintFindings(report.findings, err);
    return kStatusNotWhole;
  }
  out << "OK: " << snapshot << "\n  " << report.filesChecked << " ファイル、"
      << Size(report.bytesChecked) << "、すべて目録（MANIFEST.txt）と一致しました。\n";
  return kStatusDone;
}

// Both folders must be named. Unlike Backup there is no default station, since this command
// replaces data.
int Restore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0)
    return kStatusUsage;
  const std::string snapshot = Absolute(args[0]);
  const std::string station = Absolute(args[1]);
  if (!fs::IsDirectory(snapshot)) {
    err << "kalvora-tool restore: no such snapshot folder " << snapshot << "\n";
    return kStatusMissing;
  }
  // Only the folder itself is required here, not the config folder IsStation looks for, so a
  // station that has lost it is not turned away at this point.
  if (!fs::IsDirectory(station)) {
    err << "kalvora-tool restore: " << backup::FaultText(backup::SnapshotFault::kNoStation) << " "
        << station << "\n";
    return kStatusMissing;
  }
  // Only into a closed station: none of this user's may run meanwhile.
  InstanceLock running;
  // The lock object lives until the function returns, so it covers the whole restore. In a
  // narrower scope it would be gone before the copying starts.
  if (!running.Acquire()) {
    err << "kalvora-tool restore: ステーションが起動しています。終了してからやり直して下さい。\n";
    return kStatusRunning;
  }
  const backup::RestoreOutcome outcome =
      backup::RestoreSnapshot({snapshot, station, CurrentLocalTime(), StoreLockOf(station)});
  if (!outcome.ok()) {
    err << "kalvora-tool restore: " << backup::RestoreFaultText(outcome) << " " << outcome.detail;
    if (outcome.error != 0) err << " (" << std::strerror(outcome.error) << ")";
    err << "\n";
    // Here the findings concern the snapshot, so they come from snapshotReport; for the other
    // faults they come from the outcome itself.
    if (outcome.fault == backup::RestoreFault::kSnapshotBad) {
      if (!outcome.snapshotReport.manifestOk)
        err << "  " << outcome.snapshotReport.manifestFault << "\n";
      PrintFindings(outcome.snapshotReport.findings, err);
      return kStatusNotWhole;
    }
    PrintFindings(outcome.findings, err);
    // The full and read-only flags are tested before the fault, so a full disk gives kStatusFull
    // whichever step it stopped.
    if (outcome.full) return kStatusFull;
    if (outcome.readOnly) return kStatusReadOnly;
    // A busy store gets the same status as a running station: in both cases the caller has to wait
    // and try again.
    if (outcome.fault == backup::RestoreFault::kStoreBusy) return kStatusRunning;
    if (outcome.fault == backup::RestoreFault::kNoStation) return kStatusMissing;
    return kStatusFailed;
  }
  out << "バックアップを戻しました: " << snapshot << " → " << station << "\n  " << outcome.files
      << " ファイル、読み返して確かめました。\n";
  if (!outcome.asideFolder.empty())
    out << "  それまでのデータは次のフォルダに移しました（kalvora-tool restore で戻せます）: "
        << outcome.asideFolder << "\n";
  return kStatusDone;
}

}  // namespace kalvora::tool
