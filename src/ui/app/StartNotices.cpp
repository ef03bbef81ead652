/*
 * Tells the user at start about settings that could not be read, about how the result store is
 * locked and about reserved results that were taken over. RunStoreStartChecks probes the lock
 * first and lets the outcome choose the notice; the import follows under every kind of lock and is
 * left out when there is none. The text on damaged settings is built here and also goes to
 * standard error.
 */
#include "ui/app/StartNotices.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "core/platform/FileLock.h"
#include "core/platform/LockReach.h"
#include "core/store/PendingCatchUp.h"
#include "core/store/RecordStore.h"
#include "ui/app/StoreMessages.h"
#include "ui/controls/StationMessage.h"

namespace kalvora {
namespace {

// An empty path means the current folder. The path is worked out as text, so the file need not
// exist.
QString Absolute(const std::string& path) {
  return QDir::cleanPath(
      QFileInfo(QString::fromStdString(path.empty() ? "." : path)).absoluteFilePath());
}

// A path as the shell takes it, whatever blanks it holds.
QString Quoted(const QString& path) {
  // Each quote mark closes the quoting, adds an escaped one and opens it again: it's becomes
  // 'it'\''s'.
  return "'" + QString(path).replace("'", "'\\''") + "'";
}

}  // namespace

void TellDamagedSettings(const std::string& settingsFile, const std::string& stationFolder,
                         const BodyCodes& body) {
  const QString folder = Quoted(Absolute(stationFolder));
  const std::string systemId = SystemIdOf(body);
  // One arg() call fills all three places in a single pass, so a folder name that itself holds
  // "%2" stays as it is; chained calls would fill it again.
  const QString text =
      QStringLiteral(
          "塾の設定ファイルを読み込めませんでした。\n%1\n\n"
          "読めなかった設定(塾名・塾番号・先生用パスワードなど)は初期値のまま起動します。"
          "このファイルは書き換えません。\n\n"
          "設定し直すには、ステーションを終了してから次のコマンドを実行して下さい。\n"
          "塾名・塾番号:\n  kalvora-tool setup %2 --school-name 塾名 --school-number 塾番号 "
          "--body %3\n"
          "先生用パスワード:\n  kalvora-access-code %2")
          .arg(Absolute(settingsFile), folder,
               systemId.empty() ? QStringLiteral("504") : QString::fromStdString(systemId));
  std::fprintf(stderr, "kalvora: %s\n", text.toLocal8Bit().constData());
  ShowStationMessage(nullptr, text, QStringLiteral("設定読込エラー"), QMessageBox::Warning);
}

void RunStoreStartChecks(RecordStore& store) {
  namespace msg = store_messages;
  switch (store.ProbeLock()) {
    case fs::FileLock::Kind::kRecordLock:
      break;
    case fs::FileLock::Kind::kRecordLockAndLockFile: {
      const std::optional<fs::FolderFileSystem> type = fs::FileSystemAt(store.TempPath());
      ShowStationMessage(nullptr,
                         msg::LockFileAlongside(
                             QString::fromStdString(type ? type->type : std::string()),
                             QString::fromStdString(fs::FileLock::LockFilePath(store.LockPath()))),
                         kNoticeCaption, QMessageBox::Information);
      break;
    }
    case fs::FileLock::Kind::kLockFile:
      ShowStationMessage(nullptr,
                         msg::LockFileFallback(
                             QString::fromStdString(fs::FileLock::LockFilePath(store.LockPath()))),
                         kNoticeCaption, QMessageBox::Information);
      break;
    case fs::FileLock::Kind::kNone:
      TellNoLock(store);
      // Without a lock the reserved results are not touched.
      return;
  }
  TellReserveImport(store);
}

void TellNoLock(const RecordStore& store) {
  namespace msg = store_messages;
  // W_OK also fails for a path that does not exist; the F_OK test keeps the read-only message for
  // one that is there, and a missing one gets the general message below.
  if (::access(store.DataPath().c_str(), W_OK) != 0 &&
      ::access(store.DataPath().c_str(), F_OK) == 0) {
    ShowStationMessage(nullptr,
                       msg::FolderReadOnly(Absolute(store.ProgramFolder()),
                                           QString::fromStdString(store.ReserveFolder())),
                       msg::kRecordErrorCaption, QMessageBox::Warning);
    return;
  }
  ShowStationMessage(nullptr, msg::NoLock(QString::fromStdString(store.TempPath())),
                     msg::kRecordErrorCaption, QMessageBox::Warning);
}

void TellReserveImport(RecordStore& store) {
  // This call does the import itself, not just the report; when nothing moved, the start goes on
  // without a box.
  const store::ReserveImport imported = store::CatchUpAtStart(store);
  if (imported.Moved() == 0) return;
  ShowStationMessage(nullptr,
                     store_messages::ReservedResultsImported(imported.recorded, imported.waiting,
                                                             imported.setAside),
                     kNoticeCaption, QMessageBox::Information);
}

}  // namespace kalvora
