/*
 * Draws a chart in a fixed design space 460 pixels high and leaves the painter's transform to fit
 * it to the target rectangle. ProgressChartLayout is built first and fixes the scale, the plot
 * area and the time axis; the drawing helpers then ask it for positions in design pixels. They run
 * from back to front: grade rows, date grid, legend, step line, points, scores. Hit testing goes
 * through the same layout, but in the painter's own coordinates, so a point is found where it was
 * painted.
 */
#include "ui/lists/ProgressChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/progress/ProgressTexts.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// The chart as laid out on the screen; any other rectangle scales it by height.
constexpr double kDesignHeight = 460;
// The margins hold what lies outside the plot: grade names on the left, the legend above, date
// labels below. A date label starts 5 below the plot and is 18 high, so it uses 23 of the 28 at
// the bottom.
constexpr double kMarginLeft = 50, kMarginRight = 14, kMarginTop = 30, kMarginBottom = 28;
constexpr double kTickSpacing = 64;  // design pixels a date label needs
constexpr double kMarker = 4.5;      // half the size of a point
// The reach of PointNear in design pixels, wider than the 4.5 of a marker so that a mouse slightly
// beside the point still finds it.
constexpr double kNearEnough = 7;
constexpr int kGradeFont = 10, kDateFont = 11, kScoreFont = 9, kLegendFont = 11;

const QColor kPassColour(0, 102, 204);
const QColor kFailColour(214, 48, 36);
const QColor kRegistrationColour(24, 140, 60);
const QColor kSkipColour(140, 60, 170);
const QColor kStepColour(245, 150, 0);
const QColor kGridColour(222, 222, 222);
const QColor kDanBand(255, 248, 214);
const QColor kAxisColour(90, 90, 90);

// QString::fromStdString reads UTF-8, so CP932 text has to be converted before it becomes a
// QString.
QString Text(const std::string& cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }

// Sized in pixels, not points: a point size would also follow the device's resolution, and text on
// a printed page would no longer keep its proportion to the lines, which grow by the painter's
// scale alone.
QFont ChartFont(int pixels) {
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  f.setPixelSize(pixels);
  return f;
}

// Leaves its pen and brush set on the painter, so whoever draws next must choose their own. The
// failed mark is filled with white rather than left open, which keeps the step line from showing
// through it.
void DrawMarker(QPainter& p, ProgressMark mark, const QPointF& c) {
  const double r = kMarker;
  switch (mark) {
    case ProgressMark::kPassed:
      p.setPen(QPen(kPassColour, 1.2));
      p.setBrush(kPassColour);
      p.drawEllipse(c, r, r);
      break;
    case ProgressMark::kFailed:
      p.setPen(QPen(kFailColour, 1.6));
      p.setBrush(Qt::white);
      p.drawEllipse(c, r, r);
      break;
    case ProgressMark::kRegistration:
      p.setPen(QPen(kRegistrationColour, 1.2));
      p.setBrush(kRegistrationColour);
      p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
      break;
    case ProgressMark::kSkipGrade: {
      QPainterPath triangle;
      triangle.moveTo(c.x(), c.y() - r * 1.3);
      triangle.lineTo(c.x() + r * 1.2, c.y() + r);
      triangle.lineTo(c.x() - r * 1.2, c.y() + r);
      triangle.closeSubpath();
      p.setPen(QPen(kSkipColour, 1.2));
      p.setBrush(kSkipColour);
      p.drawPath(triangle);
      break;
    }
  }
}

// Grade g fills the strip from (g - 1) to g rows above the plot's bottom, and its line runs
// through the middle. With thirty grades a row is 402 / 30 = 13.4 high, so grade 1 lies 6.7 above
// the bottom. The name's box is two rows high around that line, which leaves the text room beyond
// its own row.
void DrawGradeRows(QPainter& p, const ProgressChartLayout& layout) {
  const QRectF plot = layout.Plot();
  const double row = layout.RowHeight();
  // The dan grades on a band of their own.
  p.fillRect(QRectF(plot.left(), plot.top(), plot.width(), row * (kHighestGrade - kHighestKyuGrade)),
             kDanBand);
  p.setFont(ChartFont(kGradeFont));
  for (GradeIndex g = kLowestGrade; g <= kHighestGrade; ++g) {
    const double y = plot.bottom() - (g - 0.5) * row;
    p.setPen(QPen(kGridColour, 0.8));
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(kAxisColour);
    p.drawText(QRectF(0, y - row, plot.left() - 5, 2 * row), Qt::AlignRight | Qt::AlignVCenter,
               Text(GradeNameFromIndex(g)));
  }
  p.setPen(QPen(kAxisColour, 1.0, Qt::DashLine));
  // The upper edge of the highest kyu row, which is also the lower edge of the dan band filled
  // above. It falls between two rows, not on a grade's centre.
  const double danLine = plot.bottom() - kHighestKyuGrade * row;
  p.drawLine(QPointF(plot.left(), danLine), QPointF(plot.right(), danLine));
}

void DrawDateTicks(QPainter& p, const ProgressChartLayout& layout) {
  const QRectF plot = layout.Plot();
  const double width = layout.DesignSize().width();
  p.setFont(ChartFont(kDateFont));
  for (const AxisTick& t : layout.Axis().ticks) {
    // Only x is used; the grade passed in is a placeholder, as x depends on the minute alone.
    const double x = layout.DesignAt(t.minute, kLowestGrade).x();
    p.setPen(QPen(kGridColour, 0.8));
    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    p.setPen(QPen(kAxisColour, 1.0));
    p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
    // Centred under its tick, but never past the chart's edges.
    const double left = std::max(0.0, std::min(x - kTickSpacing / 2, width - kTickSpacing));
    p.drawText(QRectF(left, plot.bottom() + 5, kTickSpacing, 18),
               Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(t.label));
  }
  // The frame comes after the ticks so that the pale grid lines do not cross it. The brush must be
  // empty, or the rectangle would paint over the rows and grid.
  p.setPen(QPen(kAxisColour, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(plot);
}

// Draws a staircase: level at the previous grade until the minute of the next step, then straight
// up or down to the new grade. The steps are joined in the order they are stored, so they must be
// in time order. The last grade is carried on to the end of the axis, and a single step gives one
// level line.
void DrawSteps(QPainter& p, const ProgressChartLayout& layout, const StudentProgress& progress) {
  if (progress.steps.empty()) return;
  QPainterPath path;
  path.moveTo(layout.DesignAt(progress.steps.front().minute, progress.steps.front().grade));
  for (size_t i = 1; i < progress.steps.size(); ++i) {
    const ChallengeStep& s = progress.steps[i];
    path.lineTo(layout.DesignAt(s.minute, progress.steps[i - 1].grade));
    path.lineTo(layout.DesignAt(s.minute, s.grade));
  }
  path.lineTo(layout.DesignAt(layout.Axis().to, progress.steps.back().grade));
  p.setPen(QPen(kStepColour, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// Each test's score beside its point where it fits: the first free place of
// four around it, none where all four would cover a point or another score.
void DrawScores(QPainter& p, const ProgressChartLayout& layout, const StudentProgress& progress) {
  p.setFont(ChartFont(kScoreFont));
  // Measured for the device being painted on, since a printer's text widths can differ from the
  // screen's.
  const QFontMetricsF metrics(p.font(), p.device());
  // Holds every point's square before the first score is placed, so that a score also keeps clear
  // of points that come later in the list.
  std::vector<QRectF> taken;
  for (const ProgressPoint& pt : progress.points) {
    const QPointF c = layout.DesignAt(pt.minute, pt.grade);
    taken.emplace_back(c.x() - kMarker, c.y() - kMarker, 2 * kMarker, 2 * kMarker);
  }
  const QRectF plot = layout.Plot();
  p.setPen(kAxisColour);
  for (const ProgressPoint& pt : progress.points) {
    if (!pt.IsExam() || pt.score < 0) continue;
    const QString score = QString::number(pt.score);
    const QSizeF size(metrics.horizontalAdvance(score) + 1, kScoreFont + 2);
    const QPointF c = layout.DesignAt(pt.minute, pt.grade);
    const double gap = kMarker + 1;
    // In order of preference: upper right, lower right, upper left, lower left. For a point at
    // (100, 100) the gap is 5.5 and the box 11 high, so the first place starts at x 105.5 and
    // spans y 86.5 to 97.5. The point's own square ends at x 104.5 and therefore never blocks it.
    const QRectF places[] = {
        QRectF(QPointF(c.x() + gap, c.y() - gap - size.height() + 3), size),
        QRectF(QPointF(c.x() + gap, c.y() + gap - 3), size),
        QRectF(QPointF(c.x() - gap - size.width(), c.y() - gap - size.height() + 3), size),
        QRectF(QPointF(c.x() - gap - size.width(), c.y() + gap - 3), size),
    };
    for (const QRectF& place : places) {
      if (!plot.contains(place)) continue;
      if (std::any_of(taken.begin(), taken.end(),
                      [&](const QRectF& r) { return r.intersects(place); }))
        continue;
      p.drawText(place, Qt::AlignCenter, score);
      // Two tests at the same spot thus get different places: the second finds the first one's
      // score here and moves on.
      taken.push_back(place);
      break;
    }
  }
}

void DrawLegend(QPainter& p, const ProgressChartLayout& layout) {
  struct Item {
    const char* text;
    int mark;  // a ProgressMark, or -1 for the step line
  };
  // The numbers are cast to ProgressMark below and must follow the values of that enum. The texts
  // are UTF-8 literals, so they go through fromUtf8 and not through Text, which expects CP932.
  static constexpr Item kItems[] = {{"合格", 0}, {"不合格", 1}, {"登録", 2}, {"飛び級", 3},
                                    {"挑戦中の級", -1}};
  p.setFont(ChartFont(kLegendFont));
  const QFontMetricsF metrics(p.font(), p.device());
  double x = layout.Plot().left();
  const double y = kMarginTop / 2;
  for (const Item& item : kItems) {
    if (item.mark < 0) {
      p.setPen(QPen(kStepColour, 2.5));
      p.drawLine(QPointF(x - 4, y), QPointF(x + 12, y));
      // The line sample reaches 12 to the right of x, further than a marker, so its text is moved
      // along by 8.
      x += 8;
    } else {
      DrawMarker(p, static_cast<ProgressMark>(item.mark), QPointF(x, y));
    }
    const QString text = QString::fromUtf8(item.text);
    p.setPen(Qt::black);
    p.drawText(QRectF(x + 9, y - 9, metrics.horizontalAdvance(text) + 2, 18),
               Qt::AlignLeft | Qt::AlignVCenter, text);
    x += 9 + metrics.horizontalAdvance(text) + 22;
  }
}

}  // namespace

// Each value needs the one before it: scale, design size, plot, axis. A rectangle of 1600 by 920
// gives scale 2, a design of 800 by 460, a plot 736 wide and 736 / 64 = 11 as the tick count
// passed on. The lower bounds keep a rectangle without height from dividing by zero and a very
// narrow one from getting a plot without width.
ProgressChartLayout::ProgressChartLayout(const QRectF& rect, const StudentProgress& progress,
                                         const CalendarDate& today)
    : rect_(rect), scale_(std::max(1e-3, rect.height() / kDesignHeight)) {
  design_ = QSizeF(rect.width() / scale_, kDesignHeight);
  plot_ = QRectF(kMarginLeft, kMarginTop, std::max(1.0, design_.width() - kMarginLeft - kMarginRight),
                 kDesignHeight - kMarginTop - kMarginBottom);
  axis_ = TimeAxisFor(progress, today, static_cast<int>(plot_.width() / kTickSpacing));
}

QPointF ProgressChartLayout::DesignAt(long long minute, GradeIndex grade) const {
  return {plot_.left() + axis_.Fraction(minute) * plot_.width(),
          plot_.bottom() - (grade - 0.5) * RowHeight()};
}

QPointF ProgressChartLayout::At(long long minute, GradeIndex grade) const {
  return rect_.topLeft() + DesignAt(minute, grade) * scale_;
}

// Compares in the painter's pixels, so the reach is scaled too: 14 pixels at scale 2. On equal
// distance the later point wins, which is the one painted on top.
int ProgressChartLayout::PointNear(const StudentProgress& progress, const QPointF& at) const {
  int nearest = -1;
  double best = kNearEnough * scale_;
  for (size_t i = 0; i < progress.points.size(); ++i) {
    const QPointF d = At(progress.points[i].minute, progress.points[i].grade) - at;
    const double distance = std::hypot(d.x(), d.y());
    if (distance <= best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void PaintProgressChart(QPainter& p, const QRectF& rect, const StudentProgress& progress,
                        const CalendarDate& today) {
  const ProgressChartLayout layout(rect, progress, today);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Move first, then scale: the other way round the rectangle's corner would be scaled as well.
  // The result is the same mapping as in ProgressChartLayout::At, and the two must stay alike or
  // tips would miss their points.
  p.translate(rect.topLeft());
  p.scale(layout.Scale(), layout.Scale());
  p.fillRect(QRectF(QPointF(0, 0), layout.DesignSize()), Qt::white);
  DrawGradeRows(p, layout);
  DrawDateTicks(p, layout);
  DrawLegend(p, layout);
  // The message is added to the grid and legend instead of replacing them.
  if (progress.Empty()) {
    p.setPen(Qt::black);
    p.setFont(ChartFont(16));
    p.drawText(layout.Plot(), Qt::AlignCenter, Text(progress_text::NoLines()));
  }
  DrawSteps(p, layout, progress);
  // After the step line, so that the marks lie on top of it.
  for (const ProgressPoint& pt : progress.points)
    DrawMarker(p, pt.mark, layout.DesignAt(pt.minute, pt.grade));
  DrawScores(p, layout, progress);
  p.restore();
}

}  // namespace kalvora
