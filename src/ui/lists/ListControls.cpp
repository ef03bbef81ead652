#include "ui/lists/ListControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QProgressBar>

#include "core/lists/ListSearch.h"
#include "core/rules/GradeCatalogue.h"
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
  list->setCurrentIndex(-1);
  return list;
}

StudentsTable LoadStudentsTableShowing(const RecordStore* store, QProgressBar* bar) {
  if (!store) return {};
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->show();
  StudentsTable table = LoadStudentsTable(*store, [bar](int percent) {
    if (percent == bar->value()) return;
    bar->setValue(percent);
    // Let the bar repaint; keys wait until the table is there.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  bar->hide();
  return table;
}

}  // namespace kalvora
