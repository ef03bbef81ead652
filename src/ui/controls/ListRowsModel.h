#pragma once
// The rows of a report list as a table model over data kept elsewhere (by
// core): a cell's text is asked for only when the cell is painted, so a list
// of many rows costs its row count, not an object per cell. Titles and their
// alignments are read from the list's header item.
#include <QAbstractTableModel>
#include <QIcon>
#include <functional>

class QTreeWidgetItem;

namespace kalvora {

class ListRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The text (and, where rows have one, the icon) of a cell; row and column from 0.
  using CellText = std::function<QString(int row, int column)>;
  using CellIcon = std::function<QIcon(int row, int column)>;

  ListRowsModel(const QTreeWidgetItem* header, QObject* parent = nullptr);

  // Another set of rows: views drop their selection and current row.
  void SetRows(int count, CellText text, CellIcon icon = {});
  // The titles changed (or their number).
  void TitlesChanged();
  QString Cell(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const QTreeWidgetItem* header_;
  int rows_ = 0;
  CellText text_;
  CellIcon icon_;
};

}  // namespace kalvora
