#include "ui/controls/CListCtrlSP.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>

#include "ui/controls/TextShortening.h"

namespace kalvora {

CListCtrlSP::CListCtrlSP(QWidget* parent) : QTreeWidget(parent) {
  // Report view with fixed rows and full-row selection from the start.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  header()->setStretchLastSection(false);  // columns keep the widths the screens give
  textColor_ = palette().color(QPalette::Text);
  textBackground_ = palette().color(QPalette::Base);
}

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

void CListCtrlSP::SetBackgroundColor(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, c);
  setPalette(pal);
}

bool CListCtrlSP::RowShowsSelected(const QModelIndex& index) const {
  return selectionModel()->isSelected(index) && (hasFocus() || showSelectionAlways_);
}

QRect CListCtrlSP::RowRect(const QRect& rowBand) const {
  int left = columnViewportPosition(0);
  int last = header()->logicalIndex(header()->count() - 1);
  int right = columnViewportPosition(last) + columnWidth(last);
  const int clientWidth = viewport()->width();
  if (clientWidthSelection_ && right < clientWidth) right = clientWidth;
  return QRect(left, rowBand.top(), right - left, rowBand.height());
}

void CListCtrlSP::DrawCell(QPainter* painter, const QRect& cell, const QString& text, int indent,
                           Qt::Alignment alignment) const {
  if (text.isEmpty()) return;
  const QFontMetrics fm = painter->fontMetrics();
  const QString shown = ShortenTextToFit(text, cell.width(), 2 * indent, fm);
  const Qt::Alignment horizontal =
      shown == text ? (alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
  QRect r = cell.adjusted(indent, 0, -indent, 0);
  painter->drawText(r, horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                    shown);
}

void CListCtrlSP::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  if (!fullRow_) {
    QTreeWidget::drawRow(painter, option, index);
    return;
  }
  painter->save();
  const bool selected = RowShowsSelected(index);
  const QRect row = RowRect(option.rect);
  painter->fillRect(row, selected ? palette().color(QPalette::Highlight) : textBackground_);
  painter->setPen(selected ? palette().color(QPalette::HighlightedText) : textColor_);
  painter->setFont(option.font);

  QTreeWidgetItem* item = itemFromIndex(index);
  const int columns = header()->count();
  for (int visual = 0; visual < columns; ++visual) {
    const int col = header()->logicalIndex(visual);
    if (header()->isSectionHidden(col)) continue;
    QRect cell(columnViewportPosition(col), row.top(), columnWidth(col), row.height());
    if (visual == 0) {
      const QIcon icon = item->icon(col);
      if (!icon.isNull()) {
        icon.paint(painter, QRect(cell.left(), cell.top() + (cell.height() - 16) / 2, 16, 16),
                   Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        cell.setLeft(cell.left() + 16);
      }
      DrawCell(painter, cell, item->text(col), kFirstColumnIndent, Qt::AlignLeft);
    } else {
      auto alignment = Qt::Alignment(headerItem()->textAlignment(col));
      DrawCell(painter, cell, item->text(col), kOtherColumnIndent, alignment);
    }
    if (gridLines_ && columnWidth(col) > 0) {
      painter->save();
      painter->setPen(kGridColour);
      painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
      painter->restore();
    }
  }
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
  QTreeWidget::focusInEvent(event);
  RepaintOnFocusChange();
}

void CListCtrlSP::focusOutEvent(QFocusEvent* event) {
  QTreeWidget::focusOutEvent(event);
  RepaintOnFocusChange();
}

}  // namespace kalvora
