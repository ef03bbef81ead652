#pragma once
// Every student's record book in memory, read once when a list screen opens;
// the list searches and batch certificates only scan this table. Each book's
// bytes are kept once, as read; a line is the places of its fields in them
// and its two search keys, so the table grows with the books' bytes.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/store/ResultLineRef.h"

namespace kalvora {

class RecordStore;

// A result line with the two keys every search compares, worked out once.
struct TableLine {
  ResultLineRef record;
  int dateKey = 0;              // year·10000 + month·100 + day of 日時; 0 when unreadable
  GradeIndex grade = kNoGrade;  // of 段級, by its exact text
};

struct StudentEntry {
  int index = 0;          // position in the table, from 0
  std::string name;       // CP932, from the book's file name (the bytes as stored)
  std::string birthDate;  // CP932, "%4d.%2d.%2d"
  std::span<const TableLine> lines;  // book order

  int LineCount() const { return static_cast<int>(lines.size()); }
  // The book's last line; nullptr for an empty book.
  const TableLine* Latest() const { return lines.empty() ? nullptr : &lines.back(); }
};

class StudentsTable {
 public:
  StudentsTable() = default;
  StudentsTable(StudentsTable&&) noexcept = default;
  StudentsTable& operator=(StudentsTable&&) noexcept = default;
  // The lines point into the table's own bytes: a copy would point into another's.
  StudentsTable(const StudentsTable&) = delete;
  StudentsTable& operator=(const StudentsTable&) = delete;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const StudentEntry& operator[](size_t i) const { return entries_[i]; }
  const StudentEntry& back() const { return entries_.back(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }
  // Result lines of every entry together.
  size_t LineCount() const { return lines_.size(); }

  // Building: an entry, then the lines of its book (bytes kept by the table).
  void AddEntry(std::string name, std::string birthDate);
  void AddBook(std::string_view bytes);
  // Ends the building: the entries' line spans are valid from here on.
  void Finish();

 private:
  std::string_view Keep(std::string_view bytes);

  std::vector<StudentEntry> entries_;
  std::vector<size_t> firstLine_;  // while building: each entry's first line
  std::vector<TableLine> lines_;
  // Books' bytes in large blocks that never move.
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t blockUsed_ = 0;
  size_t blockSize_ = 0;
};

// percent: 0..10 while the books are listed, 10..100 while they are read.
using LoadProgress = std::function<void(int percent)>;

// One entry per student, ordered by book file name so that index numbers stay
// the same between openings. Books of other bodies list their student too; a
// student listed by several bodies' books gets one entry (the lines always
// come from the book of the body in force). Each book is read once.
StudentsTable LoadStudentsTable(const RecordStore& store, const LoadProgress& progress = {});

// The keys of a line, as the table holds them.
TableLine MakeTableLine(std::string_view line);

}  // namespace kalvora
