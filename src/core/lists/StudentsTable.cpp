#include "core/lists/StudentsTable.h"

#include <set>
#include <utility>

#include "core/store/RecordStore.h"
#include "core/text/DateText.h"

namespace kalvora {

TableLine MakeTableLine(ResultRecord record) {
  TableLine line;
  CalendarDate date;
  if (ParseDate(record.dateTime, date)) line.dateKey = DateKey(date);
  line.grade = GradeIndexFromName(record.grade);
  line.record = std::move(record);
  return line;
}

StudentsTable LoadStudentsTable(const RecordStore& store, const LoadProgress& progress) {
  auto report = [&progress](int percent) {
    if (progress) progress(percent);
  };
  report(0);
  std::vector<StudentBook> books = store.LoadStudentBooks(
      [&report](size_t k, size_t n) { report(static_cast<int>(10 * k / n)); },
      [&report](size_t j, size_t n) { report(static_cast<int>(10 + 90 * j / n)); });

  StudentsTable table;
  table.reserve(books.size());
  std::set<std::pair<std::string, std::string>> seen;
  for (StudentBook& book : books) {
    // The same student under two bodies' books would list, print and mark the same lines twice.
    if (!seen.emplace(book.book.name, book.book.birthDate).second) continue;
    StudentEntry entry;
    entry.index = static_cast<int>(table.size());
    entry.name = std::move(book.book.name);
    entry.birthDate = std::move(book.book.birthDate);
    entry.lines.reserve(book.lines.size());
    for (ResultRecord& r : book.lines) entry.lines.push_back(MakeTableLine(std::move(r)));
    table.push_back(std::move(entry));
  }
  report(100);
  return table;
}

}  // namespace kalvora
