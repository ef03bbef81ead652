/*
 * Formats result rows as CSV text and writes them either into one string or row by row to disk,
 * with a workbook alongside if wanted. The streamed way runs Open, then Add per row, then Commit
 * or Discard. Both ways share the same heading and line builders, so their bytes agree.
 */
#include "core/lists/ResultCsv.h"

#include "core/lists/ResultSheet.h"
#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {
constexpr const char* kLineEnd = "\r\n";
}  // namespace

const std::string& ResultCsvHeader() {
  static const std::string kHeader = Utf8ToCp932("番号,名前,誕生日,級／段,得点,合否,証書,日付");
  return kHeader;
}

std::string CsvField(const std::string& text) {
  // CP932 has no comma, quote or line-end byte inside a two-byte character.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  // The text A,"B" becomes "A,""B""" with the outer quotes added.
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string ResultCsvLine(const ResultListRow& row) {
  std::string line =
      StringPrintf("%d,%s,%s,", row.number, CsvField(row.name).c_str(), row.birthDate.c_str());
  // The last field gets its comma too, so a line carries eight commas for eight fields.
  for (const std::string* field : {&row.line.grade, &row.line.score, &row.line.passMark,
                                   &row.line.certificate, &row.line.dateTime}) {
    line += *field;
    line += ',';
  }
  return line + kLineEnd;
}

namespace {
std::string Headings(const std::string& schoolName, const std::string& title) {
  return schoolName + kLineEnd + title + kLineEnd + ResultCsvHeader() + kLineEnd;
}
}  // namespace

std::string ResultCsvBytes(const ResultListDocument& document) {
  std::string bytes = Headings(document.schoolName, document.title);
  for (const ResultListRow& row : document.rows) bytes += ResultCsvLine(row);
  return bytes;
}

bool ResultCsvFile::Open(const std::string& path, const std::string& schoolName,
                         const std::string& title) {
  if (!file_.Open(path) || !file_.Write(Headings(schoolName, title))) return false;
  // With kApart sheet_ stays null, which the later steps take as having no workbook to handle.
  if (workbook_ == Workbook::kApart) return true;
  sheet_ = MakeXlsxListSheet();
  return sheet_->Open(WorkbookPathOf(path), ResultSheetHeadings(path, schoolName, title));
}

bool ResultCsvFile::Add(const ResultListRow& row) {
  if (!file_.Write(ResultCsvLine(row))) return false;
  // In kBeside mode a missing sheet makes Add fail, as happens when Open was not called or stopped
  // at the CSV file.
  return workbook_ == Workbook::kApart || (sheet_ && sheet_->Add(ResultSheetRow(row)));
}

bool ResultCsvFile::Commit() {
  // A kBeside file without a sheet was not opened fully, so the CSV is dropped instead of being
  // put in place alone.
  const bool sheetReady = workbook_ == Workbook::kApart || sheet_;
  if (!sheetReady || !file_.Commit()) {
    Discard();
    return false;
  }
  // The workbook follows once the CSV commit has succeeded, so false from this line speaks of the
  // workbook alone.
  return !sheet_ || sheet_->Commit();
}

void ResultCsvFile::Discard() {
  file_.Discard();
  if (sheet_) sheet_->Discard();
}

bool WriteResultCsv(const std::string& path, const ResultListDocument& document) {
  ResultCsvFile file;
  if (!file.Open(path, document.schoolName, document.title)) return false;
  for (const ResultListRow& row : document.rows) {
    if (!file.Add(row)) return false;
  }
  return file.Commit();
}

}  // namespace kalvora
