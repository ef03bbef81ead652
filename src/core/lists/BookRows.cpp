/*
 * Hands out result rows one by one while holding a single student's book in memory. Next loads the
 * following book when the current lines run out, and Percent reports progress by student, not by
 * line.
 */
#include "core/lists/BookRows.h"

#include "core/platform/FileSystem.h"
#include "core/store/RecordStore.h"
#include "core/store/ResultLineRef.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreLines.h"

namespace kalvora {

bool BookRows::Next(ResultListRow& row) {
  // A loop, because books that are missing, unreadable or without lines are passed over until one
  // yields a line.
  while (line_ >= lines_.size()) {
    if (student_ >= students_.size()) return false;
    const BookStudent& s = students_[student_++];
    // The views in lines_ point into bytes_, so they are dropped before bytes_ is replaced.
    lines_.clear();
    line_ = 0;
    // Read as the store reads a book, whole; its lines are taken where they lie.
    const std::string path = store_->RecordBookPath(s.name, s.birthDate);
    std::optional<std::string> bytes =
        path.empty() ? std::nullopt : fs::ReadWholeFile(path, store_files::kRecordBookMax);
    bytes_ = bytes ? std::move(*bytes) : std::string();
    lines_ = store::SplitFileLines(bytes_);
  }
  // student_ already points past the book in hand, hence the minus one.
  const BookStudent& s = students_[student_ - 1];
  row.number = static_cast<int>(line_) + 1;
  row.name = s.name;
  row.birthDate = s.birthDate;
  row.line = ResultLineRef::Of(lines_[line_++]).ToRecord();
  row.student = s.position;
  return true;
}

int BookRows::Percent() const {
  if (students_.empty()) return 100;
  // The book in hand counts as unfinished: on the third of four students this gives 50.
  return static_cast<int>(100 * (student_ > 0 ? student_ - 1 : 0) / students_.size());
}

}  // namespace kalvora
