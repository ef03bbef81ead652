/*
 * Turns result rows and the CSV header into typed cells and headings for the workbook. A text
 * becomes a number or date cell if it parses completely and lies in range; otherwise it is kept as
 * text, so nothing is lost. Headings and rows both follow the eight CSV columns, and their order
 * must stay in step.
 */
#include "core/lists/ResultSheet.h"

#include <cstdio>

#include "core/lists/ResultCsv.h"

namespace kalvora {
namespace {

SheetCell TextCell(const std::string& text) {
  SheetCell cell;
  // An empty text yields an empty cell, not a text cell holding nothing.
  if (text.empty()) return cell;
  cell.type = SheetCell::Type::kText;
  cell.text = text;
  return cell;
}

// A spreadsheet knows no day before 1900; such a text stays text.
bool SoundDate(int y, int m, int d) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The table allows 29 days in February, and this line takes the 29th back outside leap years:
  // 1900 fails, 2024 passes.
  return m != 2 || d <= 28 || leap;
}

// Reads the whole text with fmt or nothing.
template <typename... Ints>
bool ScanAll(const std::string& text, const char* fmt, Ints*... values) {
  // The %n stores how many characters were read and is not counted in the result of sscanf. It
  // stays -1 if scanning stops earlier. "2024.05.10x" reads three values but uses 10 of 11
  // characters, so it is refused.
  int used = -1;
  std::string withEnd = std::string(fmt) + "%n";
  return std::sscanf(text.c_str(), withEnd.c_str(), values..., &used) == sizeof...(values) &&
         used == static_cast<int>(text.size());
}

}  // namespace

SheetHeadings ResultSheetHeadings(const std::string& csvPath, const std::string& schoolName,
                                  const std::string& title) {
  SheetHeadings h;
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  std::string base = csvPath.substr(csvPath.find_last_of('/') + 1);
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".csv") == 0)
    base.resize(base.size() - 4);
  h.sheetName = base;
  h.schoolName = schoolName;
  h.title = title;
  // Widths in half-width characters: a 32-byte name, "2024/05/10 11:00".
  static const int kWidths[] = {7, 36, 13, 9, 6, 6, 6, 19};
  const std::string& header = ResultCsvHeader();
  size_t from = 0;
  for (int width : kWidths) {
    // Each width takes the next heading, so the widths must match the header in number and order.
    // CP932 has no comma byte inside a character, so the split is exact. At the last heading comma
    // is npos and substr runs to the end.
    const size_t comma = header.find(',', from);
    h.columns.push_back({header.substr(from, comma - from), width});
    from = comma == std::string::npos ? header.size() : comma + 1;
  }
  return h;
}

// "0" and "70" become numbers; "007" and texts over nine digits stay text.
SheetCell NumberOrTextCell(const std::string& text) {
  // "007" would come back as 7: only a plain number is taken as one.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos ||
      (text.size() > 1 && text[0] == '0'))
    return TextCell(text);
  SheetCell cell;
  cell.type = SheetCell::Type::kNumber;
  cell.number = std::stod(text);
  return cell;
}

SheetCell BirthDateCell(const std::string& text) {
  SheetCell cell;
  // A failed scan may have filled some fields already, so the fallback builds a fresh text cell.
  if (!ScanAll(text, "%4d.%2d.%2d", &cell.year, &cell.month, &cell.day) ||
      !SoundDate(cell.year, cell.month, cell.day))
    return TextCell(text);
  cell.type = SheetCell::Type::kDate;
  return cell;
}

SheetCell TimeStampCell(const std::string& text) {
  SheetCell cell;
  // The scan accepts a sign, so an hour such as "-5" can be read and the lower bounds are needed.
  if (!ScanAll(text, "%4d.%2d.%2d %2d:%2d", &cell.year, &cell.month, &cell.day, &cell.hour,
               &cell.minute) ||
      !SoundDate(cell.year, cell.month, cell.day) || cell.hour < 0 || cell.hour > 23 ||
      cell.minute < 0 || cell.minute > 59)
    return TextCell(text);
  cell.type = SheetCell::Type::kDateTime;
  return cell;
}

SheetRow ResultSheetRow(const ResultListRow& row, bool bookEmpty) {
  SheetCell number;
  number.type = SheetCell::Type::kNumber;
  number.number = row.number;
  SheetRow cells{number, TextCell(row.name), BirthDateCell(row.birthDate)};
  if (bookEmpty) {
    // Adds five empty cells, so the row keeps its eight columns.
    cells.resize(8);
    return cells;
  }
  cells.push_back(TextCell(row.line.grade));
  cells.push_back(NumberOrTextCell(row.line.score));
  cells.push_back(TextCell(row.line.passMark));
  cells.push_back(TextCell(row.line.certificate));
  cells.push_back(TimeStampCell(row.line.dateTime));
  return cells;
}

std::string WorkbookPathOf(const std::string& csvPath) {
  const size_t dot = csvPath.find_last_of('.');
  const size_t slash = csvPath.find_last_of('/');
  // A dot counts as an extension only after the last slash: "a.b/list" becomes "a.b/list.xlsx".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? csvPath.substr(0, dot) : csvPath) + ".xlsx";
}

}  // namespace kalvora
