#pragma once
// The record books of the body in force: one file per student in the DATABASE
// folder, one ResultRecord line per event, ascending by 日時. Every change
// writes the whole new book to its rewrite copy (".dbk"), flushes it and
// renames it over the book, so a book is always either the old or the new one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/ResultRecord.h"

namespace kalvora {

// A record book found in the folder (of any body), by its file name.
struct RecordBookFile {
  std::string fileName;   // on disk (UTF-8)
  std::string name;       // CP932
  std::string birthDate;  // CP932, "%4d.%2d.%2d"
};

enum class AddMode { kNew, kAppend };

enum class MergeOutcome {
  kMerged,      // in the book (also when a line with its 日時 was there already)
  kLater,       // the book does not exist or cannot be replaced now
  kUnreadable,  // no record book can have this name
};

class RecordBooks {
 public:
  RecordBooks() = default;
  RecordBooks(std::string folder, std::string bodyPair);

  // File names of a student's book and rewrite copy; empty when the name or
  // birth date cannot be part of a file name.
  std::string FileName(std::string_view name, std::string_view birthDate) const;
  std::string RewriteFileName(std::string_view name, std::string_view birthDate) const;
  std::string Path(std::string_view name, std::string_view birthDate) const;

  std::optional<std::string> Read(std::string_view name, std::string_view birthDate) const;
  // Every line in one pass; empty when the book cannot be read.
  std::vector<ResultRecord> ReadAll(std::string_view name, std::string_view birthDate) const;

  // kNew: 0 when the book exists or cannot be created, else creates it with the line.
  // kAppend: 0 when the book does not exist; 1 without writing when a line has the
  // same 日時; else the line goes at the end.
  int Add(AddMode mode, std::string_view name, std::string_view birthDate,
          const ResultRecord& line);
  // Lines with the result's 日時 become the result (added at the end when none).
  int Update(std::string_view name, std::string_view birthDate, const ResultRecord& result);
  // Lines with this 日時 are left out.
  int Delete(std::string_view name, std::string_view birthDate, std::string_view dateTime);
  // The result goes before the first line with a later 日時; dropped when one has its 日時.
  MergeOutcome Merge(std::string_view name, std::string_view birthDate, const ResultRecord& result);

  // The books in the folder, of every body, sorted by file name; files whose
  // names no book can have are left out.
  std::vector<RecordBookFile> List() const;

 private:
  bool Replace(std::string_view name, std::string_view birthDate, const std::string& content);

  std::string folder_;
  std::string bodyPair_;
};

}  // namespace kalvora
