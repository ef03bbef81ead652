/*
 * Carries exam results from single pending files into per-student record books, and keeps the
 * entry list and the index that are searched instead of the books. Setup derives the paths and the
 * three helper objects, and the other calls work on those. A result is written to DATA, or to the
 * reserve folder and moved from there into DATA, until a merge passes it to its book. Changes to
 * books, entry list and index run under one lock file shared by the stations, while lookups and
 * new pending files do without it. The index is derived from the books and changes only when
 * RebuildIndex runs.
 */
#include "core/store/RecordStore.h"

#include <filesystem>
#include <set>
#include <utility>

#include "core/app/CandidateRecord.h"
#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"
#include "core/store/ChallengeGrade.h"
#include "core/store/PendingFiles.h"
#include "core/store/PendingResult.h"
#include "core/store/RecordBookName.h"
#include "core/store/ReserveFolder.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreLines.h"

namespace kalvora {
namespace {

namespace names = store_files;

// root + "/" + folder; an empty root puts the folder at the file-system root,
// as the station did with the root of the current drive.
std::string FolderPath(const std::string& root, const char* folder) {
  // A root that already ends in a slash gets no second one: "/srv/k/" and "/srv/k" lead to the
  // same folder path, and "" gives "/" plus the folder.
  if (!root.empty() && root.back() == '/') return root + folder;
  return root + "/" + folder;
}

}  // namespace

RecordStore::RecordStore(TimeSource now) : now_(std::move(now)) {}

// Has to run before any other operation, since until then every path is empty. A second call
// replaces the paths and all three helpers, so nothing of the earlier folder or body stays behind.
void RecordStore::Setup(const std::string& programFolder, const std::string& firstStorePath,
                        const BodyCodes& body) {
  root_ = programFolder;
  firstStorePath_ = firstStorePath;
  body_ = body;
  dataPath_ = FolderPath(root_, names::kDataFolder);
  databasePath_ = FolderPath(root_, names::kDatabaseFolder);
  namePath_ = FolderPath(root_, names::kNameFolder);
  backPath_ = FolderPath(root_, names::kBackFolder);
  tempPath_ = FolderPath(root_, names::kTempFolder);
  reservePath_ = store::ReserveFolderFor(root_);
  // The helpers take the paths and body codes as they are now, so they are built after the
  // assignments above. The books get the body's letters, while the entry list and the index get
  // the single letter that goes into their file names.
  books_ = RecordBooks(databasePath_, body_.letters);
  entryList_ =
      EntryList(fs::Join(namePath_, names::kEntryListPrefix + body_.letter + names::kDatExtension),
                fs::Join(namePath_, names::kEntryListRewrite));
  index_ = RecordIndex(namePath_, body_.letter);
}

std::string RecordStore::LockPath() const {
  return fs::Join(tempPath_, names::kStoreLock);
}

fs::FileLock::Kind RecordStore::ProbeLock() const {
  return fs::FileLock::Probe(LockPath());
}

int RecordStore::BuildFolders() {
  bool ok = true;
  for (const std::string* folder :
       {&dataPath_, &backPath_, &databasePath_, &tempPath_, &namePath_}) {
    // The call stands before "&& ok" so that a folder that fails does not keep the later ones from
    // being created. The reserve folder is not among them: it is made when a result first needs
    // it.
    ok = fs::MakeDirectories(*folder) && ok;
  }
  return ok ? 1 : 0;
}

// ---- pending results ----

int RecordStore::WritePendingResult(const CandidateRecord& candidate, const FieldList& fields,
                                    std::string& path) {
  path = store::WritePendingFile(dataPath_, body_.letter, now_(),
                                 store::PendingResult::Format(candidate, fields));
  return 1;
}

int RecordStore::WriteReservedResult(const CandidateRecord& candidate, const FieldList& fields,
                                     std::string& path) {
  // Cleared first, so that the early return below leaves an empty path and not one the caller had
  // in it from before.
  path.clear();
  if (!fs::MakeDirectories(reservePath_)) return 1;
  // Which station the folder's results belong to, for whoever looks into it.
  const std::string note = fs::Join(reservePath_, store::kReserveStationNote);
  // With an error code, absolute() reports a failure there and does not throw. The note is only
  // for people to read, so neither this outcome nor that of writing the note stops the result from
  // being stored.
  std::error_code ec;
  const std::string station = std::filesystem::absolute(root_.empty() ? "/" : root_, ec).string();
  if (!fs::Exists(note)) fs::WriteFileAtomic(note, station + "\n");
  path = store::WritePendingFile(reservePath_, body_.letter, now_(),
                                 store::PendingResult::Format(candidate, fields));
  return 1;
}

int RecordStore::ImportReservedResults() {
  return static_cast<int>(MoveReservedResults().size());
}

// Works file by file, so one that cannot be read or written does not hold up the others. The paths
// returned are those of the new files in DATA, whose names are made afresh from the clock. A
// missing reserve folder is the normal case and gives an empty list.
std::vector<std::string> RecordStore::MoveReservedResults() {
  std::vector<std::string> moved;
  if (!fs::IsDirectory(reservePath_)) return moved;
  // Comes before the listing, so that results recovered from temporary files are moved in the same
  // pass.
  store::RecoverAbandonedTemps(reservePath_, body_.letter, now_());
  for (const std::string& name : fs::FindFiles(reservePath_, names::kPendingPattern)) {
    const std::string from = fs::Join(reservePath_, name);
    std::optional<std::string> content = fs::ReadWholeFile(from, store::kPendingFileMax);
    if (!content) continue;
    // Written into DATA first, removed here only then; where it cannot be
    // removed here the copy in DATA goes again, so that it is in one place.
    const std::string to = store::WritePendingFile(dataPath_, body_.letter, now_(), *content);
    if (to.empty()) continue;
    if (!fs::RemoveFile(from)) {
      fs::RemoveFile(to);
      continue;
    }
    moved.push_back(to);
  }
  return moved;
}

// The text comes without its line end, which is added here. The file is read only once the lock is
// held, so a line another station added before that is kept in the rewrite.
int RecordStore::AppendLine(const std::string& path, const std::string& text) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  std::optional<std::string> content = fs::ReadWholeFile(path, store::kPendingFileMax);
  if (!content) return 0;
  std::string line = text + store::kLineEnd;
  // The rewrite copy lies beside the target under the same name plus an extension, so the final
  // rename stays within one folder.
  bool ok = fs::WriteFileAtomic(path, store::WithLineAppended(std::move(*content), line),
                                path + names::kTempExtension);
  return ok ? 1 : 0;
}

// Result 1 covers kLeftPending and kNoLock too, so it does not say that anything reached a book.
// Callers that need to know use MergePending.
int RecordStore::MergePendingResults() {
  return MergePending() == MergeResult::kNothingPending ? 0 : 1;
}

MergeResult RecordStore::MergePending(std::chrono::milliseconds wait) {
  // A look without the lock first: most merges find nothing to do.
  bool anything = false;
  for (const std::string& name : fs::FindFiles(dataPath_, "*")) {
    // Temporary files count as something to do, because recovering them under the lock may turn
    // them into pending results.
    anything = anything || fs::WildcardMatch(names::kPendingPattern, name) ||
               store::IsPendingTempName(name);
  }
  if (!anything) return MergeResult::kNothingPending;
  // A busy store is told apart before the general ok() test below, so that a wait that ran out is
  // not reported as a folder without locking.
  fs::ScopedFileLock lock(LockPath(), wait);
  // Another station keeps the store: the results stay pending for the next merge.
  if (lock.result() == fs::FileLock::Result::kBusy) return MergeResult::kLeftPending;
  // Merging unlocked could splice two stations' lines: nothing is merged.
  if (!lock.ok()) return MergeResult::kNoLock;
  store::RecoverAbandonedTemps(dataPath_, body_.letter, now_());
  // Listed again under the lock, since another station may have merged the files seen in the first
  // look. That is how the list can be empty here and the answer still be kNothingPending.
  std::vector<std::string> files = fs::FindFiles(dataPath_, names::kPendingPattern);
  for (const std::string& file : files) {
    MergePendingFile(file);
    // The lock is renewed after each file, as the number of files, and so the length of the merge,
    // has no fixed limit.
    lock.KeepAlive();
  }
  return files.empty() ? MergeResult::kNothingPending : MergeResult::kMerged;
}

// Expects the caller to hold the store's lock. The file ends in one of three ways: deleted once
// its book has the result, set aside when it is unreadable, or left in DATA for the next merge on
// any other outcome.
void RecordStore::MergePendingFile(const std::string& fileName) {
  std::string path = fs::Join(dataPath_, fileName);
  std::optional<std::string> content = fs::ReadFile(path, store::kPendingFileMax);
  if (!content) return;  // cannot be opened now: the next merge tries again
  std::optional<store::PendingResult> pending = store::PendingResult::Parse(*content);
  // Content that does not parse counts as unreadable without the books being asked, and so goes
  // the same way as a result the books report as unreadable.
  MergeOutcome outcome = pending ? books_.Merge(pending->name, pending->birthDate, pending->result)
                                 : MergeOutcome::kUnreadable;
  // Deleted only after the book has taken the result, so a stop between the two steps cannot lose
  // it.
  if (outcome == MergeOutcome::kMerged) fs::RemoveFile(path);
  if (outcome == MergeOutcome::kUnreadable) SetAside(fileName);
}

// Finds a free name so that an earlier file set aside is not overwritten: with "a.dat" and
// "a.dat.1" already there, the file becomes "a.dat.2". The merge's lock keeps other stations'
// merges from taking that name between the test and the move.
void RecordStore::SetAside(const std::string& fileName) {
  std::string target = fs::Join(backPath_, fileName);
  for (int n = 1; fs::Exists(target); ++n) {
    target = fs::Join(backPath_, fileName + "." + std::to_string(n));
  }
  fs::ReplaceFile(fs::Join(dataPath_, fileName), target);
}

// ---- record books ----

std::string RecordStore::RecordBookName(const std::string& name,
                                        const std::string& birthDate) const {
  return books_.FileName(name, birthDate);
}

std::string RecordStore::RecordBookRewriteName(const std::string& name,
                                               const std::string& birthDate) const {
  return books_.RewriteFileName(name, birthDate);
}

std::string RecordStore::RecordBookPath(const std::string& name,
                                        const std::string& birthDate) const {
  return books_.Path(name, birthDate);
}

int RecordStore::ParseRecordBookName(const std::string& fileName, std::string& name,
                                     std::string& birthDate) {
  return store::ParseRecordBookFileName(fileName, name, birthDate) ? 1 : 0;
}

// The lock lasts until the return, so it covers the book's whole read and rewrite. Result 0 can
// mean that no lock was had; otherwise the result is that of the book's own operation.
int RecordStore::AddResultLine(AddMode mode, const CandidateRecord& student,
                               const ResultRecord& line) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  return books_.Add(mode, student.name, student.birthDate, line);
}

int RecordStore::ReadResultLine(const CandidateRecord& student, int n, FieldList& fields) const {
  std::optional<std::string> content = books_.Read(student.name, student.birthDate);
  if (!content) return 1;
  // The lines are views into content, which therefore has to live as long as they are used.
  std::vector<std::string_view> lines = store::SplitFileLines(*content);
  // n < 1 is tested first, so a negative n is never cast to a huge unsigned value. In a book of
  // three lines n = 3 reads lines[2], while 0 and 4 leave the fields alone.
  if (n < 1 || static_cast<size_t>(n) > lines.size()) return 1;
  fields = ResultRecord::FromLine(lines[n - 1]).ToFields();
  fields.firstLine = fields.lastLine = n;
  return 1;
}

int RecordStore::FindResultLine(const CandidateRecord& student, const std::string& dateTime,
                                FieldList& fields) const {
  std::optional<std::string> content = books_.Read(student.name, student.birthDate);
  if (!content) return 1;
  int n = 0;
  for (std::string_view line : store::SplitFileLines(*content)) {
    // Counted before the line is tested, so lines that are skipped keep their number: a match in
    // the third line gives 3, which ReadResultLine accepts as its n.
    ++n;
    std::vector<std::string> first = store::LineFields(line);
    if (first.empty() || first[0] != dateTime) continue;
    fields = ResultRecord::FromLine(line).ToFields();
    fields.firstLine = fields.lastLine = n;
    break;
  }
  return 1;
}

int RecordStore::UpdateResultLine(const CandidateRecord& student, const FieldList& fields) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  return books_.Update(student.name, student.birthDate, ResultRecord::FromFields(fields));
}

// The line is picked by the stamp key made from the fields. No line number is passed on, so lines
// added or removed since the fields were read do not shift the target.
int RecordStore::DeleteResultLine(const CandidateRecord& student, const FieldList& fields) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  std::string stamp = ResultRecord::FromFields(fields).StampKey();
  return books_.Delete(student.name, student.birthDate, stamp);
}

// A missing book and an empty one both count as 0.
int RecordStore::CountResultLines(const CandidateRecord& student) const {
  std::optional<std::string> content = books_.Read(student.name, student.birthDate);
  return content ? static_cast<int>(store::SplitFileLines(*content).size()) : 0;
}

std::vector<ResultRecord> RecordStore::ReadResultLines(const CandidateRecord& student) const {
  return books_.ReadAll(student.name, student.birthDate);
}

std::vector<RecordBookFile> RecordStore::ListRecordBooks() const {
  return books_.List();
}

// No lock is taken, so each book is read as it stands at that moment. A student listed with books
// of two bodies appears twice, both times with the lines of this body's book.
std::vector<StudentBook> RecordStore::LoadStudentBooks(const BookProgress& listed,
                                                       const BookProgress& read) const {
  std::vector<RecordBookFile> list = books_.List();
  const size_t n = list.size();
  if (listed) {
    // The listing is already complete here, so these calls come in one run before any book is
    // read. For three books they are listed(1, 3) to listed(3, 3), then read(0, 3) to read(2, 3),
    // each of the latter just before its book.
    for (size_t k = 1; k <= n; ++k) listed(k, n);
  }
  std::vector<StudentBook> students;
  students.reserve(n);
  for (size_t j = 0; j < n; ++j) {
    if (read) read(j, n);
    // Read before the next line moves list[j] away, as the name and birth date are taken from it.
    std::vector<ResultRecord> lines = books_.ReadAll(list[j].name, list[j].birthDate);
    students.push_back({std::move(list[j]), std::move(lines)});
  }
  return students;
}

// ---- exam entry list and record-book index ----

int RecordStore::AppendEntry(const RosterEntry& entry) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  return entryList_.Append(entry);
}

// Only the book goes. The student's entry-list line stays until RemoveEntry, and an index line
// stays until the next RebuildIndex.
int RecordStore::DeleteRecordBook(const std::string& name, const std::string& birthDate) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  const std::string path = books_.Path(name, birthDate);
  return !path.empty() && fs::RemoveFile(path) ? 1 : 0;
}

int RecordStore::MoveRecordBook(const std::string& name, const std::string& birthDate,
                                const std::string& toFolder) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  const std::string fileName = books_.FileName(name, birthDate);
  if (fileName.empty() || !fs::IsDirectory(toFolder)) return 0;
  // Copying a book onto itself and then deleting it would lose it.
  std::error_code ec;
  // Compares the folders themselves and not their spelling, so a link or a relative path to
  // DATABASE is recognised too.
  if (std::filesystem::equivalent(toFolder, databasePath_, ec)) return 0;
  auto content = fs::ReadFile(fs::Join(databasePath_, fileName));
  if (!content || !fs::WriteFileAtomic(fs::Join(toFolder, fileName), *content)) return 0;
  // A book that cannot be deleted here stays, as after a failed delete.
  fs::RemoveFile(fs::Join(databasePath_, fileName));
  return 1;
}

int RecordStore::RemoveEntry(const RosterEntry& entry) {
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return 0;
  return entryList_.Remove(entry);
}

// The lookups from here to ReadAllEntries take no lock, so what they return may be out of date by
// the time a change is made from it.
int RecordStore::FindEntries(const CandidateRecord& key, LookupMode mode, int& number,
                             RosterEntry& out) const {
  return entryList_.Find(key, mode, number, out);
}

int RecordStore::FindIndexEntries(const CandidateRecord& key, LookupMode mode, int& number,
                                  RosterEntry& out) const {
  return index_.Find(key, mode, number, out);
}

std::vector<RosterEntry> RecordStore::FindAllEntries(const CandidateRecord& key,
                                                     LookupMode mode) const {
  return entryList_.FindAll(key, mode);
}

std::vector<RosterEntry> RecordStore::FindAllIndexEntries(const CandidateRecord& key,
                                                          LookupMode mode) const {
  return index_.FindAll(key, mode);
}

int RecordStore::ReadEntry(int n, RosterEntry& out) const {
  return entryList_.Read(n, out);
}

std::vector<RosterEntry> RecordStore::ReadAllEntries() const {
  return entryList_.ReadAll();
}

// Takes the lock before reading the books and holds it until the index is written, so the lines
// match the books of that moment and two rebuilds cannot delete each other's index.
int RecordStore::RebuildIndex(std::chrono::milliseconds wait) {
  fs::ScopedFileLock lock(LockPath(), wait);
  if (!lock.ok()) return 0;
  std::vector<RosterEntry> lines;
  // A student with books of two bodies is listed twice but has one book of
  // this body: one index line, or the grade rule would see two.
  std::set<std::pair<std::string, std::string>> seen;
  for (const RecordBookFile& book : books_.List()) {
    // insert().second is false for a pair already seen, so the student's second listing is passed
    // over before its book is read again.
    if (!seen.insert({book.name, book.birthDate}).second) continue;
    std::optional<std::string> content = books_.Read(book.name, book.birthDate);
    // A book that cannot be read leaves its student out of the new index but does not stop the
    // rebuild.
    if (!content) continue;
    std::vector<std::string_view> bookLines = store::SplitFileLines(*content);
    // back() below needs at least one line, so an empty book gives no index line.
    if (bookLines.empty()) continue;
    ResultRecord last = ResultRecord::FromLine(bookLines.back());
    // The values follow the member order of RosterEntry, birth date before name. Both are strings,
    // so swapping them would still compile.
    lines.push_back({book.birthDate, book.name, last.grade, last.passMark});
  }
  return index_.Write(lines, now_());
}

// Touches the book and the entry list but not the index, which keeps the old name until
// RebuildIndex runs. A student without a readable book is not renamed either, unless old and new
// names lead to the same file: the copy fails and the result is kBookNotCopied.
RenameOutcome RecordStore::RenameStudent(const std::string& oldName,
                                         const std::string& oldBirthDate,
                                         const std::string& newName,
                                         const std::string& newBirthDate) {
  // Another station must not write the book between its copy and the delete.
  fs::ScopedFileLock lock(LockPath());
  if (!lock.ok()) return RenameOutcome::kBookNotCopied;
  CandidateRecord old;
  old.name = oldName;
  old.birthDate = oldBirthDate;
  std::vector<RosterEntry> lines = entryList_.FindAll(old, LookupMode::kBoth);
  // With no line there is nothing to correct, and with several it would be unclear which one is
  // meant, so this is settled before any file is touched.
  if (lines.size() != 1) return RenameOutcome::kNotOneEntry;

  const std::string oldPath = books_.Path(oldName, oldBirthDate);
  const std::string newPath = books_.Path(newName, newBirthDate);
  if (oldPath.empty() || newPath.empty()) return RenameOutcome::kBookNotCopied;
  // With one path for both names there is nothing to copy, and the delete at the end would remove
  // the only book. Each later file step is therefore skipped and just the entry-list line changes.
  const bool sameFile = oldPath == newPath;  // another code of the same characters
  if (!sameFile) {
    if (fs::Exists(newPath)) return RenameOutcome::kBookNotCopied;
    std::optional<std::string> book = fs::ReadFile(oldPath);
    const std::string rewrite =
        fs::Join(databasePath_, books_.RewriteFileName(newName, newBirthDate));
    if (!book || !fs::WriteFileAtomic(newPath, *book, rewrite)) {
      return RenameOutcome::kBookNotCopied;
    }
  }
  RosterEntry renamed = lines.front();
  renamed.name = newName;
  renamed.birthDate = newBirthDate;
  if (entryList_.Rename(lines.front(), renamed) != 1) {
    // The old book is still in place, so removing the copy restores the state before the call.
    // When both names share one file no copy was made, and this delete would hit the real book.
    if (!sameFile) fs::RemoveFile(newPath);
    return RenameOutcome::kEntryListKept;
  }
  // The entry list already names the new book at this point, so a failed delete leaves an extra
  // file and is reported, not undone.
  if (!sameFile && !fs::RemoveFile(oldPath)) return RenameOutcome::kOldBookLeft;
  return RenameOutcome::kRenamed;
}

// Gathers what the grade rule needs: the index line with its number of matches, so that the rule
// can see when there is more than one, and the grade from the entry list, empty when the student
// has no line there.
std::string RecordStore::CurrentChallengeGrade(const CandidateRecord& student,
                                               GradeIndex cap) const {
  int indexMatches = 0;
  RosterEntry indexLine;
  index_.Find(student, LookupMode::kBoth, indexMatches, indexLine);
  int entryMatches = 0;
  RosterEntry entryLine;
  entryList_.Find(student, LookupMode::kBoth, entryMatches, entryLine);
  // The namespace is written out because the plain name would find this method and not the free
  // function.
  return kalvora::CurrentChallengeGrade(indexMatches, indexLine,
                                        entryMatches > 0 ? entryLine.grade : std::string(), cap);
}

}  // namespace kalvora
