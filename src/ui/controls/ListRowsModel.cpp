/*
 * A flat table that stores no cells: SetRows keeps a row count and functions, and data asks them
 * for a text or icon when a view needs it. Columns and titles are read from a header item that the
 * model does not own.
 */
#include "ui/controls/ListRowsModel.h"

#include <QTreeWidgetItem>

namespace kalvora {

ListRowsModel::ListRowsModel(const QTreeWidgetItem* header, QObject* parent)
    : QAbstractTableModel(parent), header_(header) {}

void ListRowsModel::SetRows(int count, CellText text, CellIcon icon) {
  beginResetModel();
  // Without a text function there are no rows, so Cell does not reach an empty text_.
  rows_ = text ? count : 0;
  text_ = std::move(text);
  icon_ = std::move(icon);
  endResetModel();
}

void ListRowsModel::TitlesChanged() {
  // An empty reset makes the views read columns and titles again.
  beginResetModel();
  endResetModel();
}

QString ListRowsModel::Cell(int row, int column) const {
  // Callers may pass plain numbers; outside the table they get an empty text and the function is
  // not called.
  if (row < 0 || row >= rows_ || column < 0 || column >= columnCount()) return {};
  return text_(row, column);
}

int ListRowsModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children, which keeps a tree view flat.
  return parent.isValid() ? 0 : rows_;
}

int ListRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : header_->columnCount();
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Cell(index.row(), index.column());
  if (role == Qt::DecorationRole && icon_) return icon_(index.row(), index.column());
  return {};
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return header_->text(section);
  if (role == Qt::TextAlignmentRole) return header_->data(section, Qt::TextAlignmentRole);
  return {};
}

}  // namespace kalvora
