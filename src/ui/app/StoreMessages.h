#pragma once
// What the station tells the student and the teacher about its results store:
// a result that could not be recorded, the reserve folder, the store's lock.
#include <QString>

#include "core/app/CandidateRecord.h"
#include "core/store/FieldList.h"

namespace kalvora::store_messages {

inline const QString kRecordErrorCaption = QStringLiteral("記録エラー");
inline const QString kRetryButton = QStringLiteral("再試行");
inline const QString kReserveButton = QStringLiteral("予備の場所に保存");

// The result's own lines, for the teacher to note down by hand.
QString ResultDetails(const CandidateRecord& candidate, const FieldList& fields);

QString WriteFailed();
QString RecordedAfterRetry();
QString SavedInReserve(const QString& folder);
QString NotSavedAnywhere(const QString& details);
QString NotRecordedOnClosing(const QString& details);
// No lock can be taken in DATATEMP: results stay pending, unmerged.
QString NoLock(const QString& tempFolder);
// Record locks are refused there: the lock file stands in for them.
QString LockFileFallback(const QString& lockFile);
// The folder is on a file server whose record locks may stay on this PC:
// the lock file is taken as well. fileSystem: the mount's type ("fuse.sshfs"),
// whose own cache must be off (-o cache=no) for another PC's writes to be seen.
QString LockFileAlongside(const QString& fileSystem, const QString& lockFile);
QString ReservedResultsRecorded(int count);
// What became of the reserve folder's results at start, when not all reached their books.
QString ReservedResultsImported(int recorded, int waiting, int setAside);
// The station folder cannot be written: results can only go to the reserve folder.
QString FolderReadOnly(const QString& stationFolder, const QString& reserveFolder);
// Another station keeps the store: shown while this one waits for it.
inline const QString kStoreBusy = QStringLiteral("ほかのPCが成績を書き込んでいます…");
QString StoreBusyWait(int seconds);
inline const QString kGoOnWithoutMerge = QStringLiteral("待たずに続ける");

}  // namespace kalvora::store_messages
