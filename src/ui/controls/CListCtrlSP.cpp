/*
 * Shows the rows of a ListRowsModel and, in full-row mode, paints them itself. Rows come in two
 * ways: SetRows installs a cell function over data kept elsewhere, while added items are held in
 * items_ and ShowItems points the model at them. For rows of the first kind, topLevelItem makes an
 * item on request and keeps it in shown_ until the rows are replaced. Titles and alignments live
 * in header_, which the model reads too, so setColumnCount and setHeaderLabels tell the model
 * after changing it.
 */
#include "ui/controls/CListCtrlSP.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidgetItem>

#include "ui/controls/TextShortening.h"

namespace kalvora {

CListCtrlSP::CListCtrlSP(QWidget* parent)
    : QTreeView(parent), header_(std::make_unique<QTreeWidgetItem>()) {
  header_->setText(0, QStringLiteral("1"));
  // The model keeps a plain pointer to the header item, which therefore has to exist first.
  model_ = new ListRowsModel(header_.get(), this);
  setModel(model_);
  // Connected after setModel, because setModel gives the view a new selection model.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CListCtrlSP::itemSelectionChanged);
  // Report view with fixed rows and full-row selection from the start.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  // Lets the view take one row's height for all of them instead of measuring each, which matters
  // in long lists.
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  header()->setStretchLastSection(false);  // columns keep the widths the screens give
  textColor_ = palette().color(QPalette::Text);
  textBackground_ = palette().color(QPalette::Base);
}

CListCtrlSP::~CListCtrlSP() = default;

void CListCtrlSP::SetFullRowSelection(bool on) {
  if (fullRow_ == on) return;
  fullRow_ = on;
  viewport()->update();
}

void CListCtrlSP::SetClientWidthSelection(bool on) {
  clientWidthSelection_ = on;
  viewport()->update();
}

void CListCtrlSP::SetShowSelectionAlways(bool on) {
  showSelectionAlways_ = on;
  viewport()->update();
}

void CListCtrlSP::SetGridLines(bool on) {
  gridLines_ = on;
  viewport()->update();
}

void CListCtrlSP::SetTextColor(const QColor& c) {
  textColor_ = c;
  viewport()->update();
}

void CListCtrlSP::SetTextBackgroundColor(const QColor& c) {
  textBackground_ = c;
  viewport()->update();
}

// Colours the area outside the rows; in full-row mode the rows themselves are filled with
// textBackground_.
void CListCtrlSP::SetBackgroundColor(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, c);
  setPalette(pal);
}

// ---- rows ----

void CListCtrlSP::ForgetShownItems() {
  // Pointers handed out by topLevelItem for rows given by SetRows end here.
  shown_.clear();
}

void CListCtrlSP::SetRows(int count, ListRowsModel::CellText text) {
  // Deletes the items the list had taken, so pointers to them must not be used after this call.
  items_.clear();
  ForgetShownItems();
  model_->SetRows(count, std::move(text));
}

int CListCtrlSP::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  // selectedRows lists a row only when all its columns are selected, which the SelectRows
  // behaviour sees to.
  return rows.isEmpty() ? -1 : rows.front().row();
}

void CListCtrlSP::SelectRow(int row) {
  // A row outside the list, such as 5 in a list of 5 rows (0 to 4), leaves no row current or
  // selected.
  if (row < 0 || row >= model_->rowCount()) {
    setCurrentIndex(QModelIndex());
    clearSelection();
    return;
  }
  // The Rows flag spreads the selection from column 0 over the whole row; without it only the
  // first cell would be selected and SelectedRow would give -1 in a list of several columns.
  selectionModel()->setCurrentIndex(model_->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CListCtrlSP::setColumnCount(int columns) {
  // Built anew so that the count can shrink as well as grow. Going from two columns to three keeps
  // both titles and alignments and calls the new column "3"; other data of the header item is not
  // carried over.
  QTreeWidgetItem fresh;
  for (int c = 0; c < columns; ++c) {
    fresh.setText(c, c < header_->columnCount() ? header_->text(c) : QString::number(c + 1));
    if (c < header_->columnCount())
      fresh.setData(c, Qt::TextAlignmentRole, header_->data(c, Qt::TextAlignmentRole));
  }
  *header_ = fresh;
  model_->TitlesChanged();
}

int CListCtrlSP::columnCount() const {
  return header_->columnCount();
}

void CListCtrlSP::setHeaderLabels(const QStringList& titles) {
  // Grows the columns but does not shrink them: three titles on five columns rename the first
  // three and leave the rest.
  if (titles.size() > columnCount()) setColumnCount(static_cast<int>(titles.size()));
  for (int c = 0; c < titles.size(); ++c) header_->setText(c, titles[c]);
  model_->TitlesChanged();
}

void CListCtrlSP::ShowItems() {
  ForgetShownItems();
  // The functions read items_ at each call, so a changed item shows its new text at the next
  // paint. The model's count must match items_, so a change to items_ needs a new SetRows.
  model_->SetRows(
      static_cast<int>(items_.size()), [this](int row, int column) { return items_[row]->text(column); },
      [this](int row, int column) { return items_[row]->icon(column); });
}

void CListCtrlSP::addTopLevelItem(QTreeWidgetItem* item) {
  // Each call resets the model, which also drops the selection; many items are better added in one
  // addTopLevelItems call.
  addTopLevelItems({item});
}

void CListCtrlSP::addTopLevelItems(const QList<QTreeWidgetItem*>& items) {
  // Ownership passes to items_ here: the caller must not delete an item afterwards or add it
  // twice.
  for (QTreeWidgetItem* item : items) items_.emplace_back(item);
  ShowItems();
}

int CListCtrlSP::topLevelItemCount() const {
  return model_->rowCount();
}

QTreeWidgetItem* CListCtrlSP::topLevelItem(int row) const {
  if (row < 0 || row >= model_->rowCount()) return nullptr;
  // Rows filled item by item return the real item. For other rows the item made below is a copy of
  // the cell texts at the first request: changing it does not change the painted row, and later
  // changes in the data do not reach it.
  if (!items_.empty()) return items_[row].get();
  std::unique_ptr<QTreeWidgetItem>& item = shown_[row];
  if (!item) {
    item = std::make_unique<QTreeWidgetItem>();
    for (int c = 0; c < columnCount(); ++c) item->setText(c, model_->Cell(row, c));
  }
  return item.get();
}

// Compares addresses, not texts. A row given by SetRows is found only if topLevelItem has already
// made its item.
int CListCtrlSP::indexOfTopLevelItem(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  for (const auto& [row, shown] : shown_)
    if (shown.get() == item) return row;
  return -1;
}

QTreeWidgetItem* CListCtrlSP::currentItem() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? topLevelItem(index.row()) : nullptr;
}

void CListCtrlSP::setCurrentItem(const QTreeWidgetItem* item) {
  const int row = indexOfTopLevelItem(item);
  // A null or unknown item leaves no current row.
  setCurrentIndex(row < 0 ? QModelIndex() : model_->index(row, 0));
}

QList<QTreeWidgetItem*> CListCtrlSP::selectedItems() const {
  QList<QTreeWidgetItem*> items;
  for (const QModelIndex& index : selectionModel()->selectedRows())
    items.push_back(topLevelItem(index.row()));
  return items;
}

QTreeWidgetItem* CListCtrlSP::itemAt(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  return index.isValid() ? topLevelItem(index.row()) : nullptr;
}

QRect CListCtrlSP::visualItemRect(const QTreeWidgetItem* item) const {
  const int row = indexOfTopLevelItem(item);
  if (row < 0) return {};
  // The row from its first to its last visible column, as an item list gives it.
  const int first = header()->logicalIndexAt(-header()->offset());
  // Positions are relative to the viewport, so the scroll offset is taken off: a header 300 long
  // scrolled by 50 ends at 249. Where no column is found, the last one is used.
  const int last = header()->logicalIndexAt(header()->length() - header()->offset() - 1);
  return visualRect(model_->index(row, first < 0 ? 0 : first)) |
         visualRect(model_->index(row, last < 0 ? columnCount() - 1 : last));
}

void CListCtrlSP::scrollToItem(const QTreeWidgetItem* item) {
  const int row = indexOfTopLevelItem(item);
  if (row >= 0) scrollTo(model_->index(row, 0));
}

void CListCtrlSP::clear() {
  // With no cell function the model has no rows, and the old function is let go together with what
  // it captured.
  SetRows(0, {});
}

// ---- painting ----

bool CListCtrlSP::RowShowsSelected(const QModelIndex& index) const {
  // Losing the focus does not change the selection; the row is only painted as if unselected.
  return selectionModel()->isSelected(index) && (hasFocus() || showSelectionAlways_);
}

QRect CListCtrlSP::RowRect(const QRect& rowBand) const {
  int left = columnViewportPosition(0);
  int last = header()->logicalIndex(header()->count() - 1);
  int right = columnViewportPosition(last) + columnWidth(last);
  const int clientWidth = viewport()->width();
  // Columns ending at 300 in a viewport 500 wide give a band up to 500; columns ending at 700 keep
  // 700.
  if (clientWidthSelection_ && right < clientWidth) right = clientWidth;
  return QRect(left, rowBand.top(), right - left, rowBand.height());
}

void CListCtrlSP::DrawCell(QPainter* painter, const QRect& cell, const QString& text, int indent,
                           Qt::Alignment alignment) const {
  if (text.isEmpty()) return;
  const QFontMetrics fm = painter->fontMetrics();
  const QString shown = ShortenTextToFit(text, cell.width(), 2 * indent, fm);
  // A shortened text is set to the left whatever its column's alignment.
  const Qt::Alignment horizontal =
      shown == text ? (alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
  QRect r = cell.adjusted(indent, 0, -indent, 0);
  painter->drawText(r, horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                    shown);
}

void CListCtrlSP::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  // The list's own colours, grid lines and column alignments belong to the painting below; with
  // full-row mode off, QTreeView draws the row its own way.
  if (!fullRow_) {
    QTreeView::drawRow(painter, option, index);
    return;
  }
  painter->save();
  const bool selected = RowShowsSelected(index);
  const QRect row = RowRect(option.rect);
  // The whole band is filled before any cell is drawn, so the highlight also covers the space
  // after the last column.
  painter->fillRect(row, selected ? palette().color(QPalette::Highlight) : textBackground_);
  painter->setPen(selected ? palette().color(QPalette::HighlightedText) : textColor_);
  painter->setFont(option.font);

  const int columns = header()->count();
  // Columns are taken in the order shown: the icon and the narrow indent go to the column standing
  // first, not to column 0 as such.
  for (int visual = 0; visual < columns; ++visual) {
    const int col = header()->logicalIndex(visual);
    if (header()->isSectionHidden(col)) continue;
    QRect cell(columnViewportPosition(col), row.top(), columnWidth(col), row.height());
    const QString text = model_->Cell(index.row(), col);
    if (visual == 0) {
      const QIcon icon = model_->index(index.row(), col).data(Qt::DecorationRole).value<QIcon>();
      if (!icon.isNull()) {
        // The icon is 16 by 16 and centred in height: in a row 20 high it starts 2 below the top.
        // The text's cell then begins 16 further right.
        icon.paint(painter, QRect(cell.left(), cell.top() + (cell.height() - 16) / 2, 16, 16),
                   Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        cell.setLeft(cell.left() + 16);
      }
      DrawCell(painter, cell, text, kFirstColumnIndent, Qt::AlignLeft);
    } else {
      auto alignment = Qt::Alignment(header_->textAlignment(col));
      DrawCell(painter, cell, text, kOtherColumnIndent, alignment);
    }
    if (gridLines_ && columnWidth(col) > 0) {
      // The grid pen is undone after each line, or the next cell's text would be drawn in grey.
      painter->save();
      painter->setPen(kGridColour);
      painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
      painter->restore();
    }
  }
  // Drawn once per row along the whole band, so it can run on past the last column.
  if (gridLines_) {
    painter->save();
    painter->setPen(kGridColour);
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    painter->restore();
  }
  if (index == currentIndex() && hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = row;
    focus.backgroundColor = selected ? palette().color(QPalette::Highlight) : textBackground_;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
  }
  painter->restore();
}

void CListCtrlSP::RepaintOnFocusChange() {
  // The selection is painted only while the list has the focus (unless always shown).
  if (fullRow_) viewport()->update();
}

void CListCtrlSP::focusInEvent(QFocusEvent* event) {
  // The base class handles the focus first; the repaint then covers the whole viewport, since
  // selected rows may be anywhere in it.
  QTreeView::focusInEvent(event);
  RepaintOnFocusChange();
}

void CListCtrlSP::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  RepaintOnFocusChange();
}

}  // namespace kalvora
