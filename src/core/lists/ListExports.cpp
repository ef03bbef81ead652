/*
 * Builds export rows from the students table: chosen rows one at a time or as a whole document,
 * and the full dump as CSV bytes or as a CSV file together with a workbook. ResultRowOf makes the
 * row wherever there is an exam line; EachFullDumpRow fills in the row of a student without lines
 * itself. Both dump forms go through HeaderLine and EachFullDumpRow, so their CSV text is the
 * same.
 */
#include "core/lists/ListExports.h"

#include <functional>

#include "core/lists/ResultCsv.h"
#include "core/lists/ResultSheet.h"
#include "core/platform/AtomicFileWriter.h"

namespace kalvora {
namespace {

// The dump has no title line; its workbook's page header names it.
constexpr const char* kFullDumpSheetTitle = "FullDump";

// The dump's rows after the header line, in order, each with its CSV line;
// stops at the first false.
using DumpRow =
    std::function<bool(const std::string& line, const ResultListRow& row, bool bookEmpty)>;
// Returns false once the callback has refused a row, which lets a failed write end the walk early;
// an empty table gives true without a call.
bool EachFullDumpRow(const StudentsTable& table, const DumpRow& each) {
  for (const StudentEntry& entry : table) {
    if (entry.lines.empty()) {
      ResultListRow row;
      row.number = row.student = entry.index;
      row.name = entry.name;
      row.birthDate = entry.birthDate;
      // A student without lines still gets one record: number, name and birth date, then five
      // empty fields, eight in all.
      if (!each(std::to_string(entry.index) + "," + CsvField(entry.name) + "," + entry.birthDate +
                    ",,,,,\r\n",
                row, true))
        return false;
      continue;
    }
    // The index is both the number printed and the key put into ListRow, so it must lead EntryOf
    // back to this same entry.
    const auto e = static_cast<uint32_t>(entry.index);
    for (uint32_t l = 0; l < entry.lines.size(); ++l) {
      const ResultListRow row = ResultRowOf(table, {e, l});
      if (!each(ResultCsvLine(row), row, false)) return false;
    }
  }
  return true;
}

const std::string& HeaderLine() {
  static const std::string kLine = ResultCsvHeader() + "\r\n";
  return kLine;
}

}  // namespace

// Number and student both take the entry's index, so rows of one student share them.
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

// Counts rows already handed out, rounded down: 2 of 3 gives 66. An empty selection is 100, which
// also avoids dividing by zero.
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
  std::string bytes = HeaderLine();
  EachFullDumpRow(table, [&bytes](const std::string& line, const ResultListRow&, bool) {
    bytes += line;
    return true;
  });
  return bytes;
}

bool WriteFullDump(const std::string& path, const StudentsTable& table,
                   const std::string& schoolName) {
  fs::AtomicFileWriter file;
  std::unique_ptr<ListSheetSink> sheet = MakeXlsxListSheet();
  SheetHeadings headings = ResultSheetHeadings(path, schoolName, kFullDumpSheetTitle);
  headings.titleRows = false;  // the dump's first line is the header
  // The && chain fixes the order: the workbook is opened after the CSV header is written, and the
  // first failure skips the rest.
  const bool written =
      file.Open(path) && file.Write(HeaderLine()) && sheet->Open(WorkbookPathOf(path), headings) &&
      EachFullDumpRow(table, [&](const std::string& line, const ResultListRow& row, bool empty) {
        return file.Write(line) && sheet->Add(ResultSheetRow(row, empty));
      });
  // The CSV is committed before the workbook, and its failure drops the workbook too. Discard can
  // be reached with the sheet never opened, when file.Open fails, so a sink has to accept that.
  if (!written || !file.Commit()) {
    sheet->Discard();
    return false;
  }
  return sheet->Commit();
}

}  // namespace kalvora
