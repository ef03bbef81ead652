/*
 * Keeps one text file per student, found by a path computed from name, birth date and the body
 * pair given at construction. A change reads the whole book, lets the RecordBookText functions
 * build the new content and hands that to Replace, the one place that writes. Nothing here takes a
 * lock: the caller must hold one from the read to the write, or a change made by another station
 * in between is lost.
 */
#include "core/store/RecordBooks.h"

#include "core/platform/FileSystem.h"
#include "core/store/RecordBookName.h"
#include "core/store/RecordBookText.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreLines.h"

namespace kalvora {
namespace {

namespace names = store_files;

}  // namespace

RecordBooks::RecordBooks(std::string folder, std::string bodyPair)
    : folder_(std::move(folder)), bodyPair_(std::move(bodyPair)) {}

std::string RecordBooks::FileName(std::string_view name, std::string_view birthDate) const {
  return store::RecordBookFileName(bodyPair_, name, birthDate, names::kRecordBookExtension);
}

std::string RecordBooks::RewriteFileName(std::string_view name, std::string_view birthDate) const {
  return store::RecordBookFileName(bodyPair_, name, birthDate, names::kRecordBookRewriteExtension);
}

std::string RecordBooks::Path(std::string_view name, std::string_view birthDate) const {
  std::string file = FileName(name, birthDate);
  // The empty name is passed on unjoined; joined, it would no longer be empty and callers could
  // not tell that no book can have this name.
  return file.empty() ? file : fs::Join(folder_, file);
}

std::optional<std::string> RecordBooks::Read(std::string_view name,
                                             std::string_view birthDate) const {
  std::string path = Path(name, birthDate);
  // Nullopt thus stands both for an impossible name and for a book that could not be read; Merge,
  // which needs the difference, asks Path first.
  if (path.empty()) return std::nullopt;
  return fs::ReadWholeFile(path, names::kRecordBookMax);
}

std::vector<ResultRecord> RecordBooks::ReadAll(std::string_view name,
                                               std::string_view birthDate) const {
  std::vector<ResultRecord> lines;
  std::optional<std::string> content = Read(name, birthDate);
  if (!content) return lines;
  for (std::string_view line : store::SplitFileLines(*content)) {
    lines.push_back(ResultRecord::FromLine(line));
  }
  return lines;
}

bool RecordBooks::Replace(std::string_view name, std::string_view birthDate,
                          const std::string& content) {
  // Callers get here only after Path or Read has succeeded, so neither file name is empty. The
  // rewrite copy lies in the same folder as the book, which lets the final step be a rename within
  // one folder.
  return fs::WriteFileAtomic(Path(name, birthDate), content,
                             fs::Join(folder_, RewriteFileName(name, birthDate)));
}

int RecordBooks::Add(AddMode mode, std::string_view name, std::string_view birthDate,
                     const ResultRecord& line) {
  std::string path = Path(name, birthDate);
  if (path.empty()) return 0;
  if (mode == AddMode::kNew) {
    // An existing book is refused, since writing would replace all its lines by this single one.
    if (fs::Exists(path)) return 0;
    return Replace(name, birthDate, line.ToLine()) ? 1 : 0;
  }
  std::optional<std::string> content = fs::ReadWholeFile(path, names::kRecordBookMax);
  if (!content) return 0;
  // A repeated call with the same result therefore succeeds and leaves the book with one line for
  // it.
  if (store::HasResult(*content, line.StampKey())) return 1;
  return Replace(name, birthDate, store::WithLineAppended(*content, line.ToLine())) ? 1 : 0;
}

int RecordBooks::Update(std::string_view name, std::string_view birthDate,
                        const ResultRecord& result) {
  std::optional<std::string> content = Read(name, birthDate);
  if (!content) return 0;
  return Replace(name, birthDate, store::ReplaceResult(*content, result)) ? 1 : 0;
}

int RecordBooks::Delete(std::string_view name, std::string_view birthDate,
                        std::string_view dateTime) {
  std::optional<std::string> content = Read(name, birthDate);
  if (!content) return 0;
  return Replace(name, birthDate, store::RemoveResult(*content, dateTime)) ? 1 : 0;
}

MergeOutcome RecordBooks::Merge(std::string_view name, std::string_view birthDate,
                                const ResultRecord& result) {
  // Tested before the read because the two failures need different handling: an impossible name
  // will never merge, while an absent or unreadable book may do so later.
  if (Path(name, birthDate).empty()) return MergeOutcome::kUnreadable;
  std::optional<std::string> content = Read(name, birthDate);
  if (!content) return MergeOutcome::kLater;
  std::string merged = store::InsertResult(*content, result);
  // The text comes back identical when a line with this stamp was there already; then the write is
  // skipped and the result still counts as merged.
  if (merged == *content || Replace(name, birthDate, merged)) return MergeOutcome::kMerged;
  return MergeOutcome::kLater;
}

std::vector<RecordBookFile> RecordBooks::List() const {
  std::vector<RecordBookFile> books;
  for (std::string& file : fs::FindFiles(folder_, names::kRecordBookPattern)) {
    RecordBookFile book;
    // Parsing needs the file name intact, so the string is moved into the entry only afterwards.
    if (!store::ParseRecordBookFileName(file, book.name, book.birthDate)) continue;
    book.fileName = std::move(file);
    books.push_back(std::move(book));
  }
  return books;
}

}  // namespace kalvora
