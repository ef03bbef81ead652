#pragma once
// The selections of the list screens over the students table: the three list
// types and the batch-certificate list. Rows keep table positions, so a row
// always names the student by the bytes of the book's file name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/lists/StudentsTable.h"
#include "core/text/DateText.h"

namespace kalvora {

// 8 bytes a row: a list of every line of a large school stays small.
struct ListRow {
  uint32_t entry = 0;  // position in the table
  uint32_t line = 0;   // position in the entry's lines
};

enum class ListType { kLatest = 1, kPeriod = 2, kGradeInPeriod = 3 };

// Both ends included, as DateKey values.
struct DatePeriod {
  int startKey = 0;
  int endKey = 0;
  bool Contains(int key) const { return key >= startKey && key <= endKey; }
};

// Position p of a grade pick list ("十段" … "２０級") is GradeIndex 30 − p;
// a position outside the list (no grade chosen) is kNoGrade.
GradeIndex GradeFromPickPosition(int position);

// Type 1: per grade from ２０級 up, every entry whose latest line has that
// grade, with its latest line. Type 2: per grade, every line of the period.
// Type 3: the lines of the chosen grade within the period. Within a grade:
// entry by entry in table order, line by line in book order.
std::vector<ListRow> SearchList(const StudentsTable& table, ListType type, const DatePeriod& period,
                                int gradePickPosition);

struct BatchSearch {
  DatePeriod period;
  int upperPosition = 0;    // 十段
  int lowerPosition = 19;   // １０級
  bool doubleIssue = false;  // 二重発行許可
};

// Passed lines of the period whose grade lies between the lower and the upper
// grade (both included) and whose certificate is not issued yet (or all, with
// double issue), per grade from ２０級 up, then in table and book order.
std::vector<ListRow> SearchBatch(const StudentsTable& table, const BatchSearch& search);

// The date pickers' start: the same day one month earlier (January goes back
// to December of the year before); a day that month lacks leaves today.
CalendarDate OneMonthBack(const CalendarDate& today);

inline const StudentEntry& EntryOf(const StudentsTable& table, const ListRow& row) {
  return table[row.entry];
}
inline const ResultLineRef& LineOf(const StudentsTable& table, const ListRow& row) {
  return table[row.entry].lines[row.line].record;
}

}  // namespace kalvora
