#pragma once
// The result CSV's columns as typed spreadsheet cells: names, grades and marks
// stay text whatever they hold, scores and numbers are numbers, the birth date
// a date and the time stamp a date and time.
#include <string>

#include "core/lists/ListSheet.h"
#include "core/lists/ResultList.h"

namespace kalvora {

// The workbook beside a CSV file: "x/生徒名簿.csv" -> "x/生徒名簿.xlsx".
std::string WorkbookPathOf(const std::string& csvPath);

// "番号,名前,誕生日,級／段,得点,合否,証書,日付" with widths for their texts.
SheetHeadings ResultSheetHeadings(const std::string& csvPath, const std::string& schoolName,
                                  const std::string& title);

// The row's cells; with bookEmpty only the number, name and birth date.
SheetRow ResultSheetRow(const ResultListRow& row, bool bookEmpty = false);

// Typed cells of the texts the result lines hold (exposed for the tests).
SheetCell NumberOrTextCell(const std::string& text);  // "70" a number; "JP0", "007" text
SheetCell BirthDateCell(const std::string& text);     // "%4d.%2d.%2d"
SheetCell TimeStampCell(const std::string& text);     // "%4d.%2d.%2d %2d:%2d"

}  // namespace kalvora
