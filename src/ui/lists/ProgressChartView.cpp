/*
 * Shows a student's progress chart and answers the mouse from the same geometry. Painting, tips
 * and point positions each start from the widget's current rectangle, the progress and the date,
 * so nothing has to be refreshed after a resize. The progress is held by reference and must
 * outlive the widget.
 */
#include "ui/lists/ProgressChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "core/progress/ProgressTexts.h"
#include "core/text/Cp932.h"
#include "ui/lists/ProgressChartPainter.h"

namespace kalvora {

ProgressChartView::ProgressChartView(const StudentProgress& progress, const CalendarDate& today,
                                     QWidget* parent)
    : QWidget(parent), progress_(progress), today_(today) {
  // Without tracking, Qt reports moves only while a button is held, and no tip would appear on
  // hovering.
  setMouseTracking(true);
}

QString ProgressChartView::TipAt(const QPoint& at) const {
  const ProgressChartLayout layout(QRectF(rect()), progress_, today_);
  const int i = layout.PointNear(QPointF(at));
  // The description is CP932, while fromStdString expects UTF-8.
  return i < 0 ? QString()
               : QString::fromStdString(Cp932ToUtf8(PointDescription(progress_.points[i])));
}

QPoint ProgressChartView::PointPosition(int index) const {
  const ProgressChartLayout layout(QRectF(rect()), progress_, today_);
  return layout.MarkAt(static_cast<size_t>(index)).toPoint();
}

ProgressGradeAxis ProgressChartView::ShownGrades() const {
  return ProgressChartLayout(QRectF(rect()), progress_, today_).Grades();
}

void ProgressChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintProgressChart(p, QRectF(rect()), progress_, today_);
}

void ProgressChartView::mouseMoveEvent(QMouseEvent* event) {
  const QString tip = TipAt(event->position().toPoint());
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), tip, this);
  }
}

}  // namespace kalvora
