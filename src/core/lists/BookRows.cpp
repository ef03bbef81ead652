#include "core/lists/BookRows.h"

#include "core/app/CandidateRecord.h"
#include "core/store/RecordStore.h"

namespace kalvora {

bool BookRows::Next(ResultListRow& row) {
  while (line_ >= lines_.size()) {
    if (student_ >= students_.size()) return false;
    const BookStudent& s = students_[student_++];
    CandidateRecord who;
    who.name = s.name;
    who.birthDate = s.birthDate;
    lines_ = store_->ReadResultLines(who);
    line_ = 0;
  }
  const BookStudent& s = students_[student_ - 1];
  row.number = static_cast<int>(line_) + 1;
  row.name = s.name;
  row.birthDate = s.birthDate;
  row.line = lines_[line_++];
  row.student = s.position;
  return true;
}

int BookRows::Percent() const {
  if (students_.empty()) return 100;
  return static_cast<int>(100 * (student_ > 0 ? student_ - 1 : 0) / students_.size());
}

}  // namespace kalvora
