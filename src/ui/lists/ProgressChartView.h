#pragma once
// The progress chart as a widget: painted by the shared chart painter, with
// each point's line of the book as a tip under the mouse.
#include <QWidget>

#include "core/progress/ProgressAxis.h"
#include "core/progress/StudentProgress.h"

namespace kalvora {

class ProgressChartView : public QWidget {
  Q_OBJECT

 public:
  ProgressChartView(const StudentProgress& progress, const CalendarDate& today,
                    QWidget* parent = nullptr);

  // The tip for a place of the widget; empty away from every point.
  QString TipAt(const QPoint& at) const;
  // Where a point of the progress is drawn, in the widget's coordinates.
  QPoint PointPosition(int index) const;
  // The grades up the side.
  ProgressGradeAxis ShownGrades() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const StudentProgress& progress_;
  CalendarDate today_;
};

}  // namespace kalvora
