#pragma once
// The result CSV files: CP932, CR LF; the school name, the title and the
// header line, then one line per row, every field followed by a comma.
#include <memory>
#include <string>

#include "core/lists/ListSheet.h"
#include "core/lists/ResultList.h"
#include "core/platform/AtomicFileWriter.h"

namespace kalvora {

// File names (UTF-8, as on disk).
inline constexpr const char* kPersonalCsvName = "個人成績リスト.csv";
inline constexpr const char* kAllStudentsCsvName = "全員成績リスト.csv";

// "番号,名前,誕生日,級／段,得点,合否,証書,日付" (CP932, no line end).
const std::string& ResultCsvHeader();

// A field as written: unchanged, or quoted with its quotes doubled when it
// holds a comma, a quote or a line end (names stored before such names were
// refused), so that a spreadsheet keeps it in its column.
std::string CsvField(const std::string& text);

// "%d,%s,%s," then grade, score, pass mark, certificate mark and time stamp,
// each followed by a comma; CR LF.
std::string ResultCsvLine(const ResultListRow& row);

std::string ResultCsvBytes(const ResultListDocument& document);

// A result CSV file written line by line as its rows come, under a temporary
// name until Commit renames it over an older file: a failed or cancelled
// writing never leaves half a file. The same rows go into the workbook of the
// same name beside it (".xlsx"), which is committed or dropped with it,
// unless the workbook is written apart (ResultSheetThread).
class ResultCsvFile {
 public:
  enum class Workbook { kBeside, kApart };
  explicit ResultCsvFile(Workbook workbook = Workbook::kBeside) : workbook_(workbook) {}
  // Writes the three heading lines. False when the file cannot be made.
  bool Open(const std::string& path, const std::string& schoolName, const std::string& title);
  bool Add(const ResultListRow& row);
  bool Commit();
  void Discard();

 private:
  Workbook workbook_;
  fs::AtomicFileWriter file_;
  std::unique_ptr<ListSheetSink> sheet_;
};

// Writes the file completely and renames it over an older one. False on failure.
bool WriteResultCsv(const std::string& path, const ResultListDocument& document);

}  // namespace kalvora
