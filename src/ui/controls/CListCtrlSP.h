#pragma once
// A report list whose selection covers the whole row up to the list's right
// edge; cell texts that do not fit are cut and end in "...".
#include <QColor>
#include <QTreeWidget>

namespace kalvora {

class CListCtrlSP : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CListCtrlSP(QWidget* parent = nullptr);

  void SetFullRowSelection(bool on);
  void SetClientWidthSelection(bool on);
  void SetShowSelectionAlways(bool on);
  // Lines between the rows and the columns, as a report view with grid lines.
  void SetGridLines(bool on);
  void SetTextColor(const QColor& c);
  void SetTextBackgroundColor(const QColor& c);
  void SetBackgroundColor(const QColor& c);

  bool fullRowSelection() const { return fullRow_; }

  static constexpr int kFirstColumnIndent = 2;  // each side
  static constexpr int kOtherColumnIndent = 6;
  static inline const QColor kGridColour{192, 192, 192};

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

  bool fullRow_ = true;
  bool clientWidthSelection_ = true;
  bool showSelectionAlways_ = false;
  bool gridLines_ = false;
  QColor textColor_;
  QColor textBackground_;
};

}  // namespace kalvora
