#pragma once
// A report list whose selection covers the whole row up to the list's right
// edge; cell texts that do not fit are cut and end in "...". Its rows come
// from a ListRowsModel: SetRows hands it a row count and a cell function over
// data kept elsewhere, so that a list of a whole school's results costs no
// object per cell. Small lists may still be filled item by item, and every
// row can be looked at as an item (made when asked for).
#include <QColor>
#include <QList>
#include <QTreeView>
#include <QTreeWidgetItem>
#include <map>
#include <memory>
#include <vector>

#include "ui/controls/ListRowsModel.h"

namespace kalvora {

class CListCtrlSP : public QTreeView {
  Q_OBJECT

 public:
  explicit CListCtrlSP(QWidget* parent = nullptr);
  ~CListCtrlSP() override;

  void SetFullRowSelection(bool on);
  void SetClientWidthSelection(bool on);
  void SetShowSelectionAlways(bool on);
  // Lines between the rows and the columns, as a report view with grid lines.
  void SetGridLines(bool on);
  void SetTextColor(const QColor& c);
  void SetTextBackgroundColor(const QColor& c);
  void SetBackgroundColor(const QColor& c);

  bool fullRowSelection() const { return fullRow_; }

  // The rows: count of them and the text of a cell, asked for when painted.
  void SetRows(int count, ListRowsModel::CellText text);
  ListRowsModel* rows() const { return model_; }
  // The row selected (single selection), -1 when none.
  int SelectedRow() const;
  // Makes the row current and selected (-1: none), as a click would.
  void SelectRow(int row);

  // ---- columns and rows in the terms of an item list ----
  void setColumnCount(int columns);
  int columnCount() const;
  void setHeaderLabels(const QStringList& titles);
  // Titles and their alignments (the cells of a column follow its alignment).
  QTreeWidgetItem* headerItem() const { return header_.get(); }
  // The list takes the items; they replace rows given by SetRows.
  void addTopLevelItem(QTreeWidgetItem* item);
  void addTopLevelItems(const QList<QTreeWidgetItem*>& items);
  int topLevelItemCount() const;
  // Row `row` as an item (nullptr past the rows); the same item while the rows stay.
  QTreeWidgetItem* topLevelItem(int row) const;
  int indexOfTopLevelItem(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* currentItem() const;
  void setCurrentItem(const QTreeWidgetItem* item);
  QList<QTreeWidgetItem*> selectedItems() const;
  QTreeWidgetItem* itemAt(const QPoint& point) const;
  QRect visualItemRect(const QTreeWidgetItem* item) const;
  void scrollToItem(const QTreeWidgetItem* item);
  // No rows (the columns stay).
  void clear();

  static constexpr int kFirstColumnIndent = 2;  // each side
  static constexpr int kOtherColumnIndent = 6;
  static inline const QColor kGridColour{192, 192, 192};

 signals:
  void itemSelectionChanged();

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool RowShowsSelected(const QModelIndex& index) const;
  QRect RowRect(const QRect& rowBand) const;
  void DrawCell(QPainter* painter, const QRect& cell, const QString& text, int indent,
                Qt::Alignment alignment) const;
  void RepaintOnFocusChange();
  void ForgetShownItems();
  void ShowItems();

  std::unique_ptr<QTreeWidgetItem> header_;
  ListRowsModel* model_;
  std::vector<std::unique_ptr<QTreeWidgetItem>> items_;  // rows filled item by item
  // Rows looked at as items, made when first asked for.
  mutable std::map<int, std::unique_ptr<QTreeWidgetItem>> shown_;
  bool fullRow_ = true;
  bool clientWidthSelection_ = true;
  bool showSelectionAlways_ = false;
  bool gridLines_ = false;
  QColor textColor_;
  QColor textBackground_;
};

}  // namespace kalvora
