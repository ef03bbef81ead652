#pragma once
// The selected list as result-list rows (for the printed list and the CSV
// file), and the full dump of the students table ("FullDump.csv").
#include <string>
#include <vector>

#include "core/lists/ListSearch.h"
#include "core/lists/ResultList.h"
#include "core/lists/StudentsTable.h"

namespace kalvora {

inline constexpr const char* kFullDumpName = "FullDump.csv";

// Number: the entry's table index; rows of one entry share their student.
ResultListRow ResultRowOf(const StudentsTable& table, const ListRow& row);

// The rows of a selected list, made one at a time from the table.
class SelectedRows : public ResultRowSource {
 public:
  SelectedRows(const StudentsTable& table, const std::vector<ListRow>& rows)
      : table_(table), rows_(rows) {}
  bool Next(ResultListRow& row) override;
  int Percent() const override;

 private:
  const StudentsTable& table_;
  const std::vector<ListRow>& rows_;
  size_t next_ = 0;
};

ResultListDocument SelectedListDocument(const StudentsTable& table,
                                        const std::vector<ListRow>& rows,
                                        const std::string& schoolName, const std::string& title);

// The header line, then per entry in table order its lines in book order as
// result CSV lines, or for an empty book "%d,%s,%s,,,,," of index, name and
// birth date. CP932, CR LF.
std::string FullDumpBytes(const StudentsTable& table);

// Written line by line and renamed over an older file once complete, with the
// workbook of the same rows beside it (".xlsx", the school name in its page
// header). False on failure.
bool WriteFullDump(const std::string& path, const StudentsTable& table,
                   const std::string& schoolName = {});

}  // namespace kalvora
