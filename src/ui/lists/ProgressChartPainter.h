#pragma once
// The progress chart painted into any rectangle of any painter, so that the
// chart screen and the printed report share one drawing: dates along the
// bottom, the thirty grades up the side, each line of the book as a point, the
// step line of the grade being challenged. Sizes are those of the screen,
// scaled with the rectangle's height so that a page looks the same.
#include <QPointF>
#include <QRectF>

#include "core/progress/ProgressAxis.h"
#include "core/progress/StudentProgress.h"

class QPainter;

namespace kalvora {

// Where things lie in a chart of a given rectangle.
class ProgressChartLayout {
 public:
  ProgressChartLayout(const QRectF& rect, const StudentProgress& progress,
                      const CalendarDate& today);

  const ProgressTimeAxis& Axis() const { return axis_; }
  // Design pixels (the screen's) to the rectangle's pixels.
  double Scale() const { return scale_; }
  // The size of the chart in design pixels.
  QSizeF DesignSize() const { return design_; }
  // The plot area, in design pixels from the rectangle's corner.
  QRectF Plot() const { return plot_; }
  double RowHeight() const { return plot_.height() / kHighestGrade; }
  // The centre of a grade's row at a time, in design pixels.
  QPointF DesignAt(long long minute, GradeIndex grade) const;
  // The same in the painter's coordinates.
  QPointF At(long long minute, GradeIndex grade) const;
  // The point of the progress nearest to `at` (the painter's coordinates)
  // within a few design pixels; -1 when none is that near.
  int PointNear(const StudentProgress& progress, const QPointF& at) const;

 private:
  QRectF rect_;
  double scale_ = 1;
  QSizeF design_;
  QRectF plot_;
  ProgressTimeAxis axis_;
};

void PaintProgressChart(QPainter& painter, const QRectF& rect, const StudentProgress& progress,
                        const CalendarDate& today);

}  // namespace kalvora
