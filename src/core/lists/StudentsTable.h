#pragma once
// Every student's record book in memory, read once when a list screen opens;
// the list searches and batch certificates only scan this table.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/rules/GradeCatalogue.h"
#include "core/store/ResultRecord.h"

namespace kalvora {

class RecordStore;

// A result line with the two keys every search compares, worked out once.
struct TableLine {
  ResultRecord record;
  int dateKey = 0;               // year·10000 + month·100 + day of 日時; 0 when unreadable
  GradeIndex grade = kNoGrade;   // of 段級, by its exact text
};

struct StudentEntry {
  int index = 0;          // position in the table, from 0
  std::string name;       // CP932, from the book's file name (the bytes as stored)
  std::string birthDate;  // CP932, "%4d.%2d.%2d"
  std::vector<TableLine> lines;  // book order

  int LineCount() const { return static_cast<int>(lines.size()); }
  // The book's last line; nullptr for an empty book.
  const TableLine* Latest() const { return lines.empty() ? nullptr : &lines.back(); }
};

using StudentsTable = std::vector<StudentEntry>;

// percent: 0..10 while the books are listed, 10..100 while they are read.
using LoadProgress = std::function<void(int percent)>;

// One entry per student, ordered by book file name so that index numbers stay
// the same between openings. Books of other bodies list their student too; a
// student listed by several bodies' books gets one entry (the lines always
// come from the book of the body in force).
StudentsTable LoadStudentsTable(const RecordStore& store, const LoadProgress& progress = {});

// The keys of a line, as the table holds them.
TableLine MakeTableLine(ResultRecord record);

}  // namespace kalvora
