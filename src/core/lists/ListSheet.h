#pragma once
// A list as a spreadsheet workbook holds it: one sheet of typed cells, written
// row by row in order beside the list's CSV file. The workbook format itself
// sits behind ListSheetSink (XlsxListSheet is the one the station uses).
#include <memory>
#include <string>
#include <vector>

namespace kalvora {

struct SheetCell {
  enum class Type { kEmpty, kText, kNumber, kDate, kDateTime };
  Type type = Type::kEmpty;
  std::string text;  // kText, CP932: always text, never read as a number or formula
  double number = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
using SheetRow = std::vector<SheetCell>;

struct SheetColumn {
  std::string heading;  // CP932
  int width = 8;        // in half-width characters
};

struct SheetHeadings {
  std::string sheetName;   // UTF-8, the list's file name without ".csv"
  std::string schoolName;  // CP932; on top of every printed page with the title
  std::string title;       // CP932
  std::vector<SheetColumn> columns;
  // The school name and the title as the first two rows, as the CSV file has them.
  bool titleRows = true;
};

class ListSheetSink {
 public:
  virtual ~ListSheetSink() = default;
  // Starts the workbook under a temporary name with the school name, title and
  // heading rows. False when it cannot be made.
  virtual bool Open(const std::string& path, const SheetHeadings& headings) = 0;
  virtual bool Add(const SheetRow& row) = 0;
  // Completes the workbook and renames it over an older one.
  virtual bool Commit() = 0;
  // Drops it: an older workbook stays as it was.
  virtual void Discard() = 0;
};

// The .xlsx workbook (Office Open XML), streamed so that memory stays flat.
std::unique_ptr<ListSheetSink> MakeXlsxListSheet();

}  // namespace kalvora
