/*
 * Makes the widgets that the list screens share and fills them from the students table. The makers
 * name each widget after its id, place it and leave it to its Qt parent to own. A screen loads the
 * table under the progress bar, then passes it with the chosen rows to ShowTableRows. No cell text
 * is stored there: the list calls back for a cell and the callback reads the table through
 * references. Table and grade texts are CP932 and are converted here for Qt.
 */
#include "ui/lists/ListControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QProgressBar>
#include <cstdio>
#include <string_view>

#include "core/lists/ListSearch.h"
#include "core/problems/grades/GradeCatalogue.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/controls/CListCtrlSP.h"

namespace kalvora {
namespace {
constexpr int kPixelsPerCharacter = 11;
}  // namespace

CListCtrlSP* AddReportList(QWidget* parent, int id, const QRect& geometry) {
  auto* list = new CListCtrlSP(parent);
  list->setObjectName(QString::number(id));
  list->setGeometry(geometry);
  list->SetShowSelectionAlways(true);
  list->SetGridLines(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->header()->setSectionsClickable(false);
  return list;
}

void SetListColumns(CListCtrlSP* list, std::initializer_list<ListColumn> columns) {
  // Clearing first drops the rows and titles of an earlier column set. Column 0 then gets an empty
  // title and no width, so the given columns count from 1; 10 characters make 110 pixels.
  list->clear();
  QStringList titles{QString()};
  for (const ListColumn& c : columns) titles << QString::fromUtf8(c.title);
  list->setColumnCount(titles.size());
  list->setHeaderLabels(titles);
  list->setColumnWidth(0, 0);
  int column = 1;
  for (const ListColumn& c : columns) list->setColumnWidth(column++, c.characters * kPixelsPerCharacter);
}

QDateEdit* AddDatePicker(QWidget* parent, int id, const QRect& geometry) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(QString::number(id));
  picker->setGeometry(geometry);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  return picker;
}

void SetPickedDate(QDateEdit* picker, const CalendarDate& date) {
  // An impossible date gives an invalid QDate, which QDateEdit ignores: the picker then keeps the
  // date it had.
  picker->setDate(QDate(date.year, date.month, date.day));
}

CalendarDate PickedDate(const QDateEdit* picker) {
  const QDate d = picker->date();
  return {d.year(), d.month(), d.day()};
}

void SetLastMonth(QDateEdit* start, QDateEdit* end, const CalendarDate& today) {
  SetPickedDate(end, today);
  SetPickedDate(start, OneMonthBack(today));
}

CalendarDate Today() {
  const LocalTime now = CurrentLocalTime();
  return {now.year, now.month, now.day};
}

QComboBox* AddGradeList(QWidget* parent, int id, const QRect& geometry) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::number(id));
  list->setGeometry(geometry);
  list->setMaxVisibleItems(15);
  for (const std::string& grade : GradePickList())
    list->addItem(QString::fromStdString(Cp932ToUtf8(grade)));
  // A combo box selects its first item by itself when items are added to an empty one, so the
  // choice is taken back after the loop.
  list->setCurrentIndex(-1);
  return list;
}

QProgressBar* AddProgressBar(QWidget* parent, int id, const QRect& geometry) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(QString::number(id));
  bar->setGeometry(geometry);
  bar->setTextVisible(false);
  bar->hide();
  return bar;
}

void ShowTableRows(CListCtrlSP* list, const StudentsTable& table, const std::vector<ListRow>& rows,
                   std::vector<TableField> fields) {
  // The row count is handed over once, so the list must be filled again after rows changes its
  // length. fields is captured by copy because the parameter ends with this call; table and rows
  // are captured by reference.
  list->SetRows(static_cast<int>(rows.size()), [&table, &rows, fields](int row, int column) {
    const ListRow& r = rows[row];
    const StudentEntry& entry = EntryOf(table, r);
    const ResultLineRef& line = LineOf(table, r);
    auto text = [](std::string_view cp932) {
      return QString::fromStdString(Cp932ToUtf8(std::string(cp932)));
    };
    // fields[0] belongs to the invisible column, and a column past the end of fields stays blank.
    switch (column < static_cast<int>(fields.size()) ? fields[column] : TableField::kNone) {
      case TableField::kIndex: {
        char number[16];
        // Padded to six places so that numbers line up: 42 becomes four spaces and "42".
        std::snprintf(number, sizeof number, "%6d", entry.index);
        return QString::fromLatin1(number);
      }
      case TableField::kName:
        return text(entry.name);
      case TableField::kBirthDate:
        return text(entry.birthDate);
      case TableField::kDateTime:
        return text(line.dateTime());
      case TableField::kGrade:
        return text(line.grade());
      case TableField::kScore:
        return text(line.score());
      case TableField::kPassMark:
        return text(line.passMark());
      case TableField::kCertificate:
        return text(line.certificate());
      case TableField::kNone:
        break;
    }
    return QString();
  });
}

StudentsTable LoadStudentsTableShowing(const RecordStore* store, QProgressBar* bar) {
  if (!store) return {};
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->show();
  StudentsTable table = LoadStudentsTable(*store, [bar](int percent) {
    // Events are processed only when the percent has changed, so frequent reports do not slow the
    // reading down.
    if (percent == bar->value()) return;
    bar->setValue(percent);
    // Let the bar repaint; keys wait until the table is there.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  bar->hide();
  return table;
}

}  // namespace kalvora
