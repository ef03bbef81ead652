#pragma once
// The results-and-roster store under the program folder: pending result files
// (DATA), record books (DATABASE), the exam entry list and the record-book
// index (DATANAME). Operations report 1 for success and 0 for failure, or
// counts; the store shows no messages. Every file the store replaces is written
// completely to a rewrite copy, flushed and renamed over it.
//
// Set-up at start: Setup(program folder, SYSTEM.DAT path, body) then BuildFolders().
//
// Several stations may share one program folder: every change of a book or
// roster file takes the store's lock file in DATATEMP (see FileLock) for its
// whole read-change-write, and fails as a write would when another station
// keeps it too long or no lock can be taken there. Writing a pending result
// takes no lock (see PendingFiles), and a merge waits only briefly: a busy
// store leaves the results pending for the next merge.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/FileLock.h"
#include "core/problems/grades/GradeCatalogue.h"
#include "core/store/BodyCodes.h"
#include "core/store/EntryList.h"
#include "core/store/FieldList.h"
#include "core/store/RecordBooks.h"
#include "core/store/RecordIndex.h"
#include "core/store/ResultRecord.h"
#include "core/store/RosterEntry.h"
#include "core/text/DateText.h"

namespace kalvora {

struct CandidateRecord;

// A record book with all its lines, read from the body's book of that student.
struct StudentBook {
  RecordBookFile book;
  std::vector<ResultRecord> lines;
};

// How a merge of the pending results ended.
enum class MergeResult {
  kNothingPending,  // no pending result file
  kMerged,          // every pending file was tried (see MergePendingResults)
  kLeftPending,     // another station kept the store for the whole wait: all left for later
  kNoLock,          // no lock can be taken in the folder: nothing merged, all left pending
};

// How a student's correction of name or birth date ended.
enum class RenameOutcome {
  kRenamed,        // entry-list line and record book carry the new name and birth date
  kNotOneEntry,    // not exactly one entry-list line: nothing changed
  kBookNotCopied,  // the book could not be copied to its new name: nothing changed
  kEntryListKept,  // the entry list could not be rewritten: the copy was taken back
  kOldBookLeft,    // renamed, but the old book could not be deleted
};

class RecordStore {
 public:
  using TimeSource = std::function<LocalTime()>;
  // How long a merge waits for the store: short enough that the screen that
  // merges never keeps a student waiting; the next merge takes what is left.
  static constexpr std::chrono::milliseconds kMergeLockWait{50};
  // How long a change a teacher asked for waits for another station.
  static constexpr std::chrono::milliseconds kChangeLockWait = fs::ScopedFileLock::kDefaultWait;

  explicit RecordStore(TimeSource now = CurrentLocalTime);

  // programFolder: DataRoot (empty: the data folders lie at the file-system root);
  // firstStorePath: the SYSTEM.DAT value, kept but not used by any operation.
  void Setup(const std::string& programFolder, const std::string& firstStorePath,
             const BodyCodes& body);
  // Creates each data folder that does not exist yet; 0 when one cannot be created.
  int BuildFolders();

  // The store's clock: the time its lines and file names are stamped with.
  LocalTime Now() const { return now_(); }

  const std::string& ProgramFolder() const { return root_; }
  const std::string& FirstStorePath() const { return firstStorePath_; }
  const BodyCodes& Body() const { return body_; }
  const std::string& DataPath() const { return dataPath_; }
  const std::string& DatabasePath() const { return databasePath_; }
  const std::string& NamePath() const { return namePath_; }
  const std::string& BackPath() const { return backPath_; }
  const std::string& TempPath() const { return tempPath_; }
  // The lock file every change of the store holds.
  std::string LockPath() const;
  // How the store's lock is taken in this folder (record lock, lock file, none).
  fs::FileLock::Kind ProbeLock() const;
  // The second place for results that cannot be written into DATA (ReserveFolder.h).
  const std::string& ReserveFolder() const { return reservePath_; }

  // ---- pending results ----
  // Writes a new pending result file (never over another one), without the
  // store's lock; path receives its full path, or stays empty when it could
  // not be written. Result 1.
  int WritePendingResult(const CandidateRecord& candidate, const FieldList& fields,
                         std::string& path);
  // The same into the reserve folder, for a result that DATA cannot take.
  int WriteReservedResult(const CandidateRecord& candidate, const FieldList& fields,
                          std::string& path);
  // Moves every result of the reserve folder into DATA as a pending result;
  // one that cannot be moved stays there. Result: the number moved.
  int ImportReservedResults();
  // The same; the paths in DATA of the results moved.
  std::vector<std::string> MoveReservedResults();
  // Adds text and CR LF at the end of an existing file; a missing file is left
  // alone. Result 0 when nothing could be added (the caller learns the mark is missing).
  int AppendLine(const std::string& path, const std::string& text);
  // Merges every pending result file into its record book and deletes it.
  // A file that no book can take is moved to DATABACK, so that it is kept but
  // never tried again; one whose book is missing stays for the next merge.
  // Temporary files of writers that died before their rename are made pending
  // results first. Waits at most kMergeLockWait for the store.
  // Result 1 if at least one pending file was found.
  int MergePendingResults();
  // The same, telling how it ended, with the wait given.
  MergeResult MergePending(std::chrono::milliseconds wait = kMergeLockWait);

  // ---- record books (a student is the candidate's name and birth date) ----
  std::string RecordBookName(const std::string& name, const std::string& birthDate) const;
  std::string RecordBookRewriteName(const std::string& name, const std::string& birthDate) const;
  // Full path of the body's book; empty when no book can have that name.
  std::string RecordBookPath(const std::string& name, const std::string& birthDate) const;
  static int ParseRecordBookName(const std::string& fileName, std::string& name,
                                 std::string& birthDate);

  int AddResultLine(AddMode mode, const CandidateRecord& student, const ResultRecord& line);
  // Line n (from 1) as five fields, line numbers set to n; a missing book or
  // line leaves the list untouched. Result 1.
  int ReadResultLine(const CandidateRecord& student, int n, FieldList& fields) const;
  // The first line whose 日時 equals dateTime, as ReadResultLine. Result 1.
  int FindResultLine(const CandidateRecord& student, const std::string& dateTime,
                     FieldList& fields) const;
  int UpdateResultLine(const CandidateRecord& student, const FieldList& fields);
  int DeleteResultLine(const CandidateRecord& student, const FieldList& fields);
  int CountResultLines(const CandidateRecord& student) const;

  static int ColumnCount() { return kResultColumnCount; }
  static ResultColumn ColumnInfo(int column) { return ResultColumnInfo(column); }

  // One pass over a book: all its lines (line n is element n - 1).
  std::vector<ResultRecord> ReadResultLines(const CandidateRecord& student) const;
  // The books in DATABASE (every body), by file name.
  std::vector<RecordBookFile> ListRecordBooks() const;
  // Every listed book with the lines of the body's book of that student.
  // listed(k, n) follows the k-th of n names taken from the listing, read(j, n)
  // comes before the j-th book is read, so that a screen can show the progress.
  using BookProgress = std::function<void(size_t done, size_t total)>;
  std::vector<StudentBook> LoadStudentBooks(const BookProgress& listed = {},
                                            const BookProgress& read = {}) const;
  // Deletes the body's book of the student. Result 1 when it is gone.
  int DeleteRecordBook(const std::string& name, const std::string& birthDate);
  // Copies the body's book of the student into another folder, replacing a book
  // of that name there (written whole, then renamed), and only then deletes it
  // here. Result 1 once the copy is there; 0, with nothing changed, when it
  // cannot be made or the folder is DATABASE itself.
  int MoveRecordBook(const std::string& name, const std::string& birthDate,
                     const std::string& toFolder);

  // ---- exam entry list and record-book index ----
  int AppendEntry(const RosterEntry& entry);
  int RemoveEntry(const RosterEntry& entry);
  int FindEntries(const CandidateRecord& key, LookupMode mode, int& number, RosterEntry& out) const;
  int FindIndexEntries(const CandidateRecord& key, LookupMode mode, int& number,
                       RosterEntry& out) const;
  std::vector<RosterEntry> FindAllEntries(const CandidateRecord& key, LookupMode mode) const;
  std::vector<RosterEntry> FindAllIndexEntries(const CandidateRecord& key, LookupMode mode) const;
  // Copies line n (from 0) of the entry list; result: the number of lines.
  int ReadEntry(int n, RosterEntry& out) const;
  std::vector<RosterEntry> ReadAllEntries() const;
  // One index line per student with a non-empty book of this body: the 段級
  // and 合否 of the book's last line. Result 0 when the index cannot be written
  // (also when the store stays locked for the whole wait).
  int RebuildIndex(std::chrono::milliseconds wait = kChangeLockWait);

  // Corrects a student's name or birth date: the record book is copied to its
  // new name (never over an existing file), then the entry-list line is
  // rewritten, then the old book is deleted. A step that fails undoes the
  // earlier ones, so the entry list never names a book that does not exist.
  RenameOutcome RenameStudent(const std::string& oldName, const std::string& oldBirthDate,
                              const std::string& newName, const std::string& newBirthDate);

  // The grade the student sits next (see ChallengeGrade.h); cap from ChallengeGradeCap.
  std::string CurrentChallengeGrade(const CandidateRecord& student, GradeIndex cap) const;

 private:
  void MergePendingFile(const std::string& fileName);
  void SetAside(const std::string& fileName);

  TimeSource now_;
  std::string root_;
  std::string firstStorePath_;
  BodyCodes body_;
  std::string dataPath_;
  std::string databasePath_;
  std::string namePath_;
  std::string backPath_;
  std::string tempPath_;
  std::string reservePath_;
  RecordBooks books_;
  EntryList entryList_;
  RecordIndex index_;
};

}  // namespace kalvora
