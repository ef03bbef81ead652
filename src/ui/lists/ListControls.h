#pragma once
// Controls that the list screens share: the period pickers with their
// one-month-back start, the grade pick list, and loading the students table
// under a progress bar.
#include <QRect>
#include <initializer_list>
#include <vector>

#include "core/lists/ListSearch.h"
#include "core/lists/StudentsTable.h"
#include "core/text/DateText.h"

class QComboBox;
class QDateEdit;
class QProgressBar;
class QWidget;

namespace kalvora {

class CListCtrlSP;
class RecordStore;

// A report list with an invisible first column and then these columns
// (title in UTF-8, width in characters at 11 pixels each).
struct ListColumn {
  const char* title;
  int characters;
};
CListCtrlSP* AddReportList(QWidget* parent, int id, const QRect& geometry);
void SetListColumns(CListCtrlSP* list, std::initializer_list<ListColumn> columns);

QDateEdit* AddDatePicker(QWidget* parent, int id, const QRect& geometry);
// End: today; start: the same day a month earlier, or today when that month lacks the day.
void SetLastMonth(QDateEdit* start, QDateEdit* end, const CalendarDate& today);
CalendarDate PickedDate(const QDateEdit* picker);
void SetPickedDate(QDateEdit* picker, const CalendarDate& date);
CalendarDate Today();

// "十段" … "２０級"; position p is GradeIndex 30 − p. Nothing chosen at first.
QComboBox* AddGradeList(QWidget* parent, int id, const QRect& geometry);

// A bar without text, hidden until something long runs.
QProgressBar* AddProgressBar(QWidget* parent, int id, const QRect& geometry);

// What a column of a list over the students table shows.
enum class TableField { kNone, kIndex, kName, kBirthDate, kDateTime, kGrade, kScore, kPassMark, kCertificate };
// Shows the rows (table positions) in the list, column c showing fields[c];
// the texts are made from the table when a cell is painted, so table and rows
// must outlive the list's rows.
void ShowTableRows(CListCtrlSP* list, const StudentsTable& table, const std::vector<ListRow>& rows,
                   std::vector<TableField> fields);

// Shows the bar while the books are read (it is hidden afterwards); an absent
// store gives an empty table.
StudentsTable LoadStudentsTableShowing(const RecordStore* store, QProgressBar* bar);

}  // namespace kalvora
