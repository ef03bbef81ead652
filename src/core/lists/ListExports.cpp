#include "core/lists/ListExports.h"

#include "core/lists/ResultCsv.h"
#include "core/platform/FileSystem.h"

namespace kalvora {

ResultListRow ResultRowOf(const StudentsTable& table, const ListRow& row) {
  const StudentEntry& entry = EntryOf(table, row);
  ResultListRow out;
  out.number = entry.index;
  out.name = entry.name;
  out.birthDate = entry.birthDate;
  out.line = LineOf(table, row);
  out.student = entry.index;
  return out;
}

ResultListDocument SelectedListDocument(const StudentsTable& table,
                                        const std::vector<ListRow>& rows,
                                        const std::string& schoolName, const std::string& title) {
  ResultListDocument document;
  document.schoolName = schoolName;
  document.title = title;
  document.rows.reserve(rows.size());
  for (const ListRow& row : rows) document.rows.push_back(ResultRowOf(table, row));
  return document;
}

std::string FullDumpBytes(const StudentsTable& table) {
  std::string bytes = ResultCsvHeader() + "\r\n";
  for (const StudentEntry& entry : table) {
    if (entry.lines.empty()) {
      bytes += std::to_string(entry.index) + "," + entry.name + "," + entry.birthDate +
               ",,,,,\r\n";
      continue;
    }
    for (size_t l = 0; l < entry.lines.size(); ++l)
      bytes += ResultCsvLine(ResultRowOf(table, {static_cast<size_t>(entry.index), l}));
  }
  return bytes;
}

bool WriteFullDump(const std::string& path, const StudentsTable& table) {
  return fs::WriteFileAtomic(path, FullDumpBytes(table));
}

}  // namespace kalvora
