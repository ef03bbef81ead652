#pragma once
// The progress chart painted into any rectangle of any painter, so that the
// chart screen and the printed report share one drawing: dates along the
// bottom, the thirty grades up the side, each line of the book as a point, the
// step line of the grade being challenged. Sizes are those of the screen,
// scaled with the rectangle's height so that a page looks the same; on paper
// the words are kept at a size a parent can read.
#include <QPointF>
#include <QRectF>
#include <vector>

#include "core/progress/ProgressAxis.h"
#include "core/progress/StudentProgress.h"

class QPainter;

namespace kalvora {

// The smallest words of the chart on a printed page, in points.
constexpr double kPaperTextPoints = 8;

// Where things lie in a chart of a given rectangle.
class ProgressChartLayout {
 public:
  // textScale enlarges the words (and the margins they need) beyond the scale.
  ProgressChartLayout(const QRectF& rect, const StudentProgress& progress,
                      const CalendarDate& today, double textScale = 1);

  const ProgressTimeAxis& Axis() const { return axis_; }
  const ProgressGradeAxis& Grades() const { return grades_; }
  double TextScale() const { return textScale_; }
  // A font size of the screen's chart in design pixels, enlarged by the text scale.
  int FontPixels(int screenPixels) const;
  // Design pixels (the screen's) to the rectangle's pixels.
  double Scale() const { return scale_; }
  // The size of the chart in design pixels.
  QSizeF DesignSize() const { return design_; }
  // The plot area, in design pixels from the rectangle's corner.
  QRectF Plot() const { return plot_; }
  double RowHeight() const { return plot_.height() / grades_.Rows(); }
  // The centre of a grade's row at a time, in design pixels.
  QPointF DesignAt(long long minute, GradeIndex grade) const;
  // The same in the painter's coordinates.
  QPointF At(long long minute, GradeIndex grade) const;
  // Where point i of the progress is drawn, marks of one day and grade side
  // by side: in design pixels, and in the painter's coordinates.
  QPointF DesignMark(size_t i) const { return marks_.at(i); }
  QPointF MarkAt(size_t i) const;
  // The point whose mark is nearest to `at` (the painter's coordinates)
  // within a few design pixels; -1 when none is that near.
  int PointNear(const QPointF& at) const;

 private:
  void PlaceMarks(const StudentProgress& progress);

  QRectF rect_;
  double scale_ = 1;
  double textScale_ = 1;
  ProgressGradeAxis grades_;
  std::vector<QPointF> marks_;
  QSizeF design_;
  QRectF plot_;
  ProgressTimeAxis axis_;
};

// minTextPoints: the smallest size of the words on the painter's device (0: as on the screen).
void PaintProgressChart(QPainter& painter, const QRectF& rect, const StudentProgress& progress,
                        const CalendarDate& today, double minTextPoints = 0);

// The text scale that keeps the chart's smallest words at minTextPoints on a device of dpi.
double ChartTextScale(const QRectF& rect, double dpi, double minTextPoints);

}  // namespace kalvora
