#include "core/lists/ListExports.h"

#include <functional>

#include "core/lists/ResultCsv.h"
#include "core/platform/AtomicFileWriter.h"

namespace kalvora {
namespace {

// The dump's lines in order, each handed to `line`; stops at the first false.
bool EachFullDumpLine(const StudentsTable& table,
                      const std::function<bool(const std::string&)>& line) {
  if (!line(ResultCsvHeader() + "\r\n")) return false;
  for (const StudentEntry& entry : table) {
    if (entry.lines.empty()) {
      if (!line(std::to_string(entry.index) + "," + CsvField(entry.name) + "," + entry.birthDate +
                ",,,,,\r\n"))
        return false;
      continue;
    }
    const auto e = static_cast<uint32_t>(entry.index);
    for (uint32_t l = 0; l < entry.lines.size(); ++l) {
      if (!line(ResultCsvLine(ResultRowOf(table, {e, l})))) return false;
    }
  }
  return true;
}

}  // namespace

ResultListRow ResultRowOf(const StudentsTable& table, const ListRow& row) {
  const StudentEntry& entry = EntryOf(table, row);
  ResultListRow out;
  out.number = entry.index;
  out.name = entry.name;
  out.birthDate = entry.birthDate;
  out.line = LineOf(table, row).ToRecord();
  out.student = entry.index;
  return out;
}

bool SelectedRows::Next(ResultListRow& row) {
  if (next_ >= rows_.size()) return false;
  row = ResultRowOf(table_, rows_[next_++]);
  return true;
}

int SelectedRows::Percent() const {
  return rows_.empty() ? 100 : static_cast<int>(100 * next_ / rows_.size());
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
  std::string bytes;
  EachFullDumpLine(table, [&bytes](const std::string& line) {
    bytes += line;
    return true;
  });
  return bytes;
}

bool WriteFullDump(const std::string& path, const StudentsTable& table) {
  fs::AtomicFileWriter file;
  return file.Open(path) &&
         EachFullDumpLine(table, [&file](const std::string& line) { return file.Write(line); }) &&
         file.Commit();
}

}  // namespace kalvora
