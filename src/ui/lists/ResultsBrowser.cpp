/*
 * Lists the students and shows the chosen one's result lines in a sortable table. Choosing a name
 * by mouse or key ends in SelectName, which sets the lookup key and reloads: the lines are read
 * from the store, sorted and handed to the table. Lines stay in book order in lines_, while order_
 * holds their numbers, counted from 1, in display order. The table fetches its cells from both
 * while painting. Selections made by the code itself are wrapped in changing_ so that the signal
 * handlers do not act on them again.
 */
#include "ui/lists/ResultsBrowser.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "core/lists/NameListItem.h"
#include "core/lists/ResultLineOrder.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/screens/ScreenKeys.h"

namespace kalvora {
namespace {

constexpr int kItemBytesRole = Qt::UserRole;  // the item's CP932 bytes
constexpr int kPixelsPerCharacter = 11;
const QColor kStaticFill(255, 255, 128);

QFont FixedFont(int pixels) {
  // A fixed-width face, so that the padded birth dates line up.
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(pixels);
  return f;
}

}  // namespace

ResultsBrowser::ResultsBrowser(StationContext& context, int dialogId, const char* hintNames,
                               const char* hintResults, int hintHeight, QWidget* parent)
    : StationScreen(context, dialogId, parent) {
  SetStaticFill(kStaticFill);
  AddStatic(kIdNamesLabel, QStringLiteral("名前"), QRect(16, 98, 80, 24), Qt::black, 18);
  AddStatic(kIdResultsLabel, QStringLiteral("成績表"), QRect(388, 98, 80, 24), Qt::black, 18);

  names_ = new QListWidget(this);
  names_->setObjectName(QString::number(kIdNames));
  names_->setGeometry(16, 126, 360, 300);
  names_->setFont(FixedFont(14));
  names_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Selections, not current rows: a list that gets the focus makes its first
  // item current without selecting anything.
  connect(names_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = names_->selectedItems();
    if (!changing_ && !chosen.isEmpty()) SelectName(names_->row(chosen.front()));
  });

  results_ = new CListCtrlSP(this);
  results_->setObjectName(QString::number(kIdResultLines));
  results_->setGeometry(388, 126, 400, 300);
  results_->setFont(FixedFont(14));
  results_->SetShowSelectionAlways(true);
  results_->SetGridLines(true);
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->header()->setSectionsClickable(true);
  connect(results_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { OnHeaderClicked(column); });
  connect(results_, &CListCtrlSP::itemSelectionChanged, this, [this] {
    if (!changing_) selectedRow_ = results_->SelectedRow();
  });

  AddStatic(kIdNamesHint, QString::fromUtf8(hintNames), QRect(16, 432, 360, hintHeight),
            Qt::black, 14, Qt::AlignLeft | Qt::AlignVCenter);
  AddStatic(kIdResultsHint, QString::fromUtf8(hintResults), QRect(388, 432, 400, hintHeight),
            Qt::black, 14, Qt::AlignLeft | Qt::AlignVCenter);
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("成績表DB.png"));

  // The school part of the key is set once here; later selections change only the name and birth
  // date.
  student_.schoolNumber = SchoolNumber(context);
  student_.schoolName = SchoolName(context);
  FillNames();
  BuildColumns();
}

ResultsBrowser::~ResultsBrowser() {
  // The list asks this screen's rows for its cells: none once they are gone.
  results_->clear();
}

// Fills a list that is still empty. Row n of the widget has to be item n of the sorted vector,
// because the bytes are attached by index at the end; a widget that sorted itself would give
// students the wrong bytes.
void ResultsBrowser::FillNames() {
  std::vector<std::string> items;
  if (context().store) {
    for (const RecordBookFile& book : context().store->ListRecordBooks())
      items.push_back(NameListItem(book.name, book.birthDate));
  }
  // A sorted list box; its items in byte order.
  std::sort(items.begin(), items.end());
  // Added in one go: item by item, a school of thousands of students takes seconds.
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts << ToScreenText(item);
  names_->addItems(texts);
  // The bytes themselves: CP932 has characters with two codes, which a round
  // trip through the screen text would change.
  for (size_t n = 0; n < items.size(); ++n)
    names_->item(static_cast<int>(n))->setData(kItemBytesRole, QByteArray::fromStdString(items[n]));
}

int ResultsBrowser::NameCount() const {
  return names_->count();
}

// Reads the stored bytes, not the visible text. An index outside the list gives false.
bool ResultsBrowser::StudentAt(int n, std::string& name, std::string& birthDate) const {
  QListWidgetItem* item = names_->item(n);
  if (!item) return false;
  return ParseNameListItem(item->data(kItemBytesRole).toByteArray().toStdString(), name,
                           birthDate);
}

// The table has one column more than the store, so store column c is shown at c + 1. Column 0 has
// no width and stands for the default order.
void ResultsBrowser::BuildColumns() {
  results_->clear();
  const int columns = RecordStore::ColumnCount();
  results_->setColumnCount(columns + 1);
  QStringList titles{QString()};
  for (int c = 0; c < columns; ++c) titles << ToScreenText(RecordStore::ColumnInfo(c).heading);
  results_->setHeaderLabels(titles);
  results_->setColumnWidth(0, 0);  // the invisible first column
  for (int c = 0; c < columns; ++c) {
    const ResultColumn info = RecordStore::ColumnInfo(c);
    // Widths count bytes, so a two-byte character in a heading takes two places. A width of 5
    // under an 8-byte heading gives 8 * 11 = 88 pixels.
    const int characters = std::max<int>(info.width, info.heading.size());
    results_->setColumnWidth(c + 1, characters * kPixelsPerCharacter);
  }
}

void ResultsBrowser::LoadLines() {
  lines_.clear();
  if (context().store && selectedName_ >= 0) lines_ = context().store->ReadResultLines(student_);
  SortLines();
}

void ResultsBrowser::SortLines() {
  std::vector<std::string> keys;
  keys.reserve(lines_.size());
  // Line numbers start at 1 here, and the order that comes back uses the same numbers.
  for (size_t n = 0; n < lines_.size(); ++n)
    keys.push_back(ResultSortKey(sortColumn_, static_cast<int>(n) + 1, lines_[n]));
  order_ = SortLineNumbers(keys, ascending_);
}

// Has to follow every change of lines_ or order_, since the table's row count is set here while
// the cells are looked up later. With order_ {3, 1, 2}, row 0 shows lines_[2]. The row selection
// does not survive the refill.
void ResultsBrowser::ShowLines() {
  changing_ = true;
  // Cells are made from the book's lines when they are painted.
  results_->SetRows(static_cast<int>(order_.size()), [this](int row, int column) {
    if (column == 0) return QString();
    const ResultRecord& line = lines_[order_[row] - 1];
    // Must be in the order of the store's columns: the table's column 1 takes the first entry.
    const std::string* fields[] = {&line.dateTime, &line.grade, &line.score, &line.passMark,
                                   &line.certificate};
    return ToScreenText(*fields[column - 1]);
  });
  selectedRow_ = -1;
  changing_ = false;
}

// Resets the sort too, so each newly selected student starts in the default order whatever header
// was clicked before.
void ResultsBrowser::ReloadResults() {
  BuildColumns();
  sortColumn_ = 0;
  ascending_ = false;
  LoadLines();
  ShowLines();
}

void ResultsBrowser::SelectName(int n) {
  std::string name, birthDate;
  if (!StudentAt(n, name, birthDate)) return;
  selectedName_ = n;
  student_.name = name;
  student_.birthDate = birthDate;
  // Selected as well as current: the list's first item is current without
  // being selected once the list had the focus, and the teacher must see whose lines these are.
  changing_ = true;
  names_->setCurrentRow(n, QItemSelectionModel::ClearAndSelect);
  changing_ = false;
  // Called before the reload: in an override Student() is already the new student, but
  // SelectedLine still refers to the previous one's lines. In ClearNameSelection the call comes
  // last, when the lines are gone.
  OnNameSelectionChanged();
  ReloadResults();
}

void ResultsBrowser::ClearNameSelection() {
  changing_ = true;
  names_->setCurrentRow(-1);
  names_->clearSelection();
  changing_ = false;
  selectedName_ = -1;
  student_.name.clear();
  student_.birthDate.clear();
  lines_.clear();
  order_.clear();
  ShowLines();
  OnNameSelectionChanged();
}

// A row that does not exist is ignored, which lets MoveName ask for row 0 even when the student
// has no lines.
void ResultsBrowser::SelectRow(int row) {
  if (row < 0 || row >= results_->topLevelItemCount()) return;
  changing_ = true;
  results_->SelectRow(row);
  changing_ = false;
  // Set by hand, because the handler that normally records the row is held off by changing_.
  selectedRow_ = row;
  results_->scrollTo(results_->currentIndex());
}

// Goes from row to line number to line. On false the caller's record is left as it was.
bool ResultsBrowser::SelectedLine(ResultRecord& line) const {
  if (selectedRow_ < 0 || selectedRow_ >= static_cast<int>(order_.size())) return false;
  const int n = order_[selectedRow_];
  if (n < 1 || n > static_cast<int>(lines_.size())) return false;
  line = lines_[n - 1];
  return true;
}

// A second click on the same column only turns the order round, using the lines already loaded.
// Another column starts ascending and reads the book again, so it can show lines added since.
// Either way no row is selected afterwards.
void ResultsBrowser::OnHeaderClicked(int column) {
  if (column == sortColumn_) {
    ascending_ = !ascending_;
  } else {
    sortColumn_ = column;
    ascending_ = true;
    if (selectedName_ >= 0 && context().store)
      lines_ = context().store->ReadResultLines(student_);  // loaded again
  }
  SortLines();
  ShowLines();
}

void ResultsBrowser::MoveName(int step) {
  const int count = names_->count();
  if (count == 0) return;
  // With 5 names and none selected, a step of 1 goes to 0 and a step of -1 to 4. From 4 a step of
  // 1 gives 5, which wraps to 0.
  int n = selectedName_ < 0 ? (step > 0 ? 0 : count - 1) : selectedName_ + step;
  if (n < 0) n = count - 1;
  if (n >= count) n = 0;
  SelectName(n);
  SelectRow(0);  // the newest line
}

void ResultsBrowser::MoveRow(int step) {
  const int count = results_->topLevelItemCount();
  if (count == 0) return;
  // Without a selected row, a step of -1 gives -2 and wraps to the last row.
  int row = selectedRow_ + step;
  if (selectedRow_ < 0 && step > 0) row = 0;
  if (row < 0) row = count - 1;
  if (row >= count) row = 0;
  SelectRow(row);
}

bool ResultsBrowser::OnKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
      MoveName(-1);
      return true;
    case Qt::Key_PageDown:
      MoveName(1);
      return true;
    case Qt::Key_Up:
      MoveRow(-1);
      return true;
    case Qt::Key_Down:
      MoveRow(1);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    // Tab and Enter are claimed but do nothing.
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

}  // namespace kalvora
