#pragma once
// Controls that the list screens share: the period pickers with their
// one-month-back start, the grade pick list, and loading the students table
// under a progress bar.
#include <QRect>
#include <initializer_list>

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

// Shows the bar while the books are read (it is hidden afterwards); an absent
// store gives an empty table.
StudentsTable LoadStudentsTableShowing(const RecordStore* store, QProgressBar* bar);

}  // namespace kalvora
