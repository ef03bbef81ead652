/*
 * Lays out and paints a student's progress as a chart with time across and grades upwards.
 * ProgressChartLayout works in design coordinates, 460 high and as wide as the target's
 * proportions give, and fixes the plot, the axes and the place of each mark. PaintProgressChart
 * sets the painter's transform to that space, so the drawing helpers use design coordinates
 * throughout and screen and paper share one code path. At, MarkAt and PointNear convert to the
 * target rectangle's own coordinates, for callers outside the painting. Later layers cover earlier
 * ones, so the order of the drawing calls matters.
 */
#include "ui/lists/ProgressChartPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/progress/MarkerSpread.h"
#include "core/progress/ProgressTexts.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// The chart as laid out on the screen; any other rectangle scales it by height.
constexpr double kDesignHeight = 460;
// These sizes, like the fonts below, are design pixels before the text scale is applied.
constexpr double kMarginLeft = 50, kMarginRight = 14, kMarginTop = 30, kMarginBottom = 28;
constexpr double kTickSpacing = 64;             // design pixels a date label needs
constexpr double kMarker = 4.5;                 // half the size of a point
// 2 × 4.5 + 1.5 = 10.5: two marks side by side keep 1.5 between their nominal edges.
constexpr double kMarkGap = 2 * kMarker + 1.5;  // centres of marks set side by side
// The reach of PointNear, which multiplies it by the chart's scale.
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

QString Text(const std::string& cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }

QFont ChartFont(int pixels) {
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  // A pixel size follows the painter's scaling and does not depend on the device's resolution, as
  // a point size would.
  f.setPixelSize(pixels);
  return f;
}

// Leaves its pen and brush set on the painter, so whatever is drawn next has to choose its own.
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
      // Filled with white rather than left open, so that the step line and the grid do not show
      // through the ring.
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

// The boundary between １級 and 初段 when both are on the chart; NaN otherwise.
double DanLine(const ProgressChartLayout& layout) {
  const ProgressGradeAxis& g = layout.Grades();
  if (!g.Shows(kHighestKyuGrade) || !g.Shows(kFirstDanGrade)) return std::nan("");
  // Counts the rows from the lowest grade up to the highest kyu grade, both included: with the
  // lowest three grades below it, the line lies 4 rows above the plot's bottom.
  return layout.Plot().bottom() - (kHighestKyuGrade - g.lowest + 1) * layout.RowHeight();
}

void DrawGradeRows(QPainter& p, const ProgressChartLayout& layout) {
  const QRectF plot = layout.Plot();
  const double row = layout.RowHeight();
  const ProgressGradeAxis& grades = layout.Grades();
  // The dan grades on a band of their own.
  if (grades.highest >= kFirstDanGrade) {
    // With dan grades only there is no boundary on the chart and DanLine gives NaN, so the band
    // goes down to the plot's bottom. It is filled before the grid, which would otherwise vanish
    // under it.
    const double bottom = grades.lowest >= kFirstDanGrade ? plot.bottom() : DanLine(layout);
    p.fillRect(QRectF(plot.left(), plot.top(), plot.width(), bottom - plot.top()), kDanBand);
  }
  p.setFont(ChartFont(layout.FontPixels(kGradeFont)));
  for (GradeIndex g = grades.lowest; g <= grades.highest; ++g) {
    // Only y is used here, so any minute would do.
    const double y = layout.DesignAt(layout.Axis().from, g).y();
    p.setPen(QPen(kGridColour, 0.8));
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(kAxisColour);
    // Two rows high and centred on the grid line, which leaves room for a name taller than its
    // row.
    p.drawText(QRectF(0, y - row, plot.left() - 5, 2 * row), Qt::AlignRight | Qt::AlignVCenter,
               Text(GradeNameFromIndex(g)));
  }
  if (const double danLine = DanLine(layout); !std::isnan(danLine)) {
    p.setPen(QPen(kAxisColour, 1.0, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), danLine), QPointF(plot.right(), danLine));
  }
}

void DrawDateTicks(QPainter& p, const ProgressChartLayout& layout) {
  const QRectF plot = layout.Plot();
  const double width = layout.DesignSize().width();
  // The same width per label by which the constructor limits the number of ticks; change both
  // together or labels may run into each other.
  const double spacing = kTickSpacing * layout.TextScale();
  const int font = layout.FontPixels(kDateFont);
  p.setFont(ChartFont(font));
  for (const AxisTick& t : layout.Axis().ticks) {
    const double x = layout.DesignAt(t.minute, layout.Grades().lowest).x();
    p.setPen(QPen(kGridColour, 0.8));
    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    p.setPen(QPen(kAxisColour, 1.0));
    p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
    // Centred under its tick, but never past the chart's edges.
    const double left = std::max(0.0, std::min(x - spacing / 2, width - spacing));
    // At text scale 1 a tick on the plot's right edge is 14 from the chart's edge. Centring would
    // start its label at width − 46 and run over, so it starts at width − 64.
    p.drawText(QRectF(left, plot.bottom() + 5, spacing, font * 1.6),
               Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(t.label));
  }
  // The frame comes last, over the ends of the grid lines.
  p.setPen(QPen(kAxisColour, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(plot);
}

void DrawSteps(QPainter& p, const ProgressChartLayout& layout, const StudentProgress& progress) {
  // front() and back() below need at least one step.
  if (progress.steps.empty()) return;
  QPainterPath path;
  path.moveTo(layout.DesignAt(progress.steps.front().minute, progress.steps.front().grade));
  for (size_t i = 1; i < progress.steps.size(); ++i) {
    const ChallengeStep& s = progress.steps[i];
    // A staircase: the line stays at the previous grade until the minute of the change, then goes
    // straight up or down to the new one. Steps are taken in stored order, so they must be in
    // order of time.
    path.lineTo(layout.DesignAt(s.minute, progress.steps[i - 1].grade));
    path.lineTo(layout.DesignAt(s.minute, s.grade));
  }
  // The last grade is still being tried, so its line runs on to the end of the time axis.
  path.lineTo(layout.DesignAt(layout.Axis().to, progress.steps.back().grade));
  p.setPen(QPen(kStepColour, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// Each test's score beside its point where it fits: the first free place of
// four around it, none where all four would cover a point, another score or
// the dan line.
void DrawScores(QPainter& p, const ProgressChartLayout& layout, const StudentProgress& progress) {
  const int font = layout.FontPixels(kScoreFont);
  p.setFont(ChartFont(font));
  const QFontMetricsF metrics(p.font(), p.device());
  // Areas no score may touch. All the marks go in before the first score is placed; otherwise a
  // score could cover the mark of a later point.
  std::vector<QRectF> taken;
  for (size_t i = 0; i < progress.points.size(); ++i) {
    const QPointF c = layout.DesignMark(i);
    taken.emplace_back(c.x() - kMarker, c.y() - kMarker, 2 * kMarker, 2 * kMarker);
  }
  const QRectF plot = layout.Plot();
  if (const double danLine = DanLine(layout); !std::isnan(danLine))
    taken.emplace_back(plot.left(), danLine - 1, plot.width(), 2);
  p.setPen(kAxisColour);
  for (size_t i = 0; i < progress.points.size(); ++i) {
    const ProgressPoint& pt = progress.points[i];
    // Points that are not tests, and tests with a negative score, get no number.
    if (!pt.IsExam() || pt.score < 0) continue;
    const QString score = QString::number(pt.score);
    const QSizeF size(metrics.horizontalAdvance(score) + 1, font + 2);
    const QPointF c = layout.DesignMark(i);
    const double gap = kMarker + 1;
    // In order of preference: upper right, lower right, upper left, lower left. The gap of 5.5
    // sideways clears the mark's own half width of 4.5, so a score is not refused because of its
    // own point.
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
      // A placed score blocks the later ones, so earlier points have first choice.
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
  // The numbers are cast to ProgressMark and must keep to the values of its enumerators.
  static constexpr Item kItems[] = {{"合格", 0}, {"不合格", 1}, {"登録", 2}, {"飛び級", 3},
                                    {"挑戦中の級", -1}};
  const int font = layout.FontPixels(kLegendFont);
  p.setFont(ChartFont(font));
  const QFontMetricsF metrics(p.font(), p.device());
  double x = layout.Plot().left();
  // Halfway down the top margin, above the plot.
  const double y = layout.Plot().top() / 2;
  for (const Item& item : kItems) {
    if (item.mark < 0) {
      p.setPen(QPen(kStepColour, 2.5));
      p.drawLine(QPointF(x - 4, y), QPointF(x + 12, y));
      // x is the centre of a mark, but the line reaches to x + 12. Moving on by 8 starts the text
      // at x + 17, which leaves 5 between them.
      x += 8;
    } else {
      DrawMarker(p, static_cast<ProgressMark>(item.mark), QPointF(x, y));
    }
    const QString text = QString::fromUtf8(item.text);
    p.setPen(Qt::black);
    p.drawText(QRectF(x + 9, y - font, metrics.horizontalAdvance(text) + 2, 2 * font),
               Qt::AlignLeft | Qt::AlignVCenter, text);
    x += 9 + metrics.horizontalAdvance(text) + 2 * font;
  }
}

}  // namespace

ProgressChartLayout::ProgressChartLayout(const QRectF& rect, const StudentProgress& progress,
                                         const CalendarDate& today, double textScale)
    : rect_(rect),
      scale_(std::max(1e-3, rect.height() / kDesignHeight)),
      textScale_(std::max(1.0, textScale)),
      grades_(GradeAxisFor(progress)) {
  // For a target of 1380 × 920 the scale is 2 and the design size 690 × 460. At text scale 1 the
  // plot is then 626 × 402 and takes at most 9 ticks (626 / 64, cut down). The order of the steps
  // is fixed: the time axis needs the plot's width, and PlaceMarks needs both. The lower limits on
  // scale and plot size keep an empty target from causing a division by zero.
  design_ = QSizeF(rect.width() / scale_, kDesignHeight);
  const double top = kMarginTop * textScale_, left = kMarginLeft * textScale_;
  plot_ = QRectF(left, top, std::max(1.0, design_.width() - left - kMarginRight),
                 std::max(1.0, kDesignHeight - top - kMarginBottom * textScale_));
  axis_ =
      TimeAxisFor(progress, today, static_cast<int>(plot_.width() / (kTickSpacing * textScale_)));
  PlaceMarks(progress);
}

int ProgressChartLayout::FontPixels(int screenPixels) const {
  // Rounded up so that text does not fall below the wanted size: 9 × 1.5 = 13.5 gives 14. The 1e-6
  // keeps a product that is a hair above a whole number from gaining a pixel.
  return static_cast<int>(std::ceil(screenPixels * textScale_ - 1e-6));
}

// Per grade, the marks that would cover each other go side by side.
void ProgressChartLayout::PlaceMarks(const StudentProgress& progress) {
  // marks_ has the same indices as progress.points, which DesignMark, PointNear and the painting
  // rely on.
  marks_.resize(progress.points.size());
  for (GradeIndex g = grades_.lowest; g <= grades_.highest; ++g) {
    std::vector<size_t> row;
    std::vector<double> xs;
    for (size_t i = 0; i < progress.points.size(); ++i) {
      const ProgressPoint& p = progress.points[i];
      if (p.grade != g) continue;
      // Remembers which point each x belongs to, since the spread positions come back by place in
      // this row.
      row.push_back(i);
      xs.push_back(DesignAt(p.minute, g).x());
    }
    // The limits are drawn in by half a mark, so marks at either end stay inside the plot.
    const std::vector<double> placed =
        SpreadApart(xs, kMarkGap, plot_.left() + kMarker, plot_.right() - kMarker);
    for (size_t k = 0; k < row.size(); ++k) marks_[row[k]] = QPointF(placed[k], DesignAt(0, g).y());
  }
}

QPointF ProgressChartLayout::DesignAt(long long minute, GradeIndex grade) const {
  // A grade lies in the middle of its row, hence the 0.5: with rows 40 high the lowest grade is 20
  // above the plot's bottom and the next one 60.
  return {plot_.left() + axis_.Fraction(minute) * plot_.width(),
          plot_.bottom() - (grade - grades_.lowest + 0.5) * RowHeight()};
}

QPointF ProgressChartLayout::At(long long minute, GradeIndex grade) const {
  return rect_.topLeft() + DesignAt(minute, grade) * scale_;
}

QPointF ProgressChartLayout::MarkAt(size_t i) const {
  return rect_.topLeft() + DesignMark(i) * scale_;
}

int ProgressChartLayout::PointNear(const QPointF& at) const {
  int nearest = -1;
  // at is in the target's coordinates, so the reach grows with the chart: 14 at scale 2. Measured
  // to the marks as spread apart, not to their exact times.
  double best = kNearEnough * scale_;
  for (size_t i = 0; i < marks_.size(); ++i) {
    const QPointF d = MarkAt(i) - at;
    const double distance = std::hypot(d.x(), d.y());
    // With equal distances the later point wins, which is also the one painted on top. Without a
    // mark in reach the result is -1.
    if (distance <= best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

double ChartTextScale(const QRectF& rect, double dpi, double minTextPoints) {
  if (minTextPoints <= 0 || dpi <= 0) return 1;
  const double scale = std::max(1e-3, rect.height() / kDesignHeight);
  // The size in points of the smallest text, the scores. A target 230 high at 96 dpi has scale 0.5
  // and scores of 9 × 0.5 × 72 / 96 = 3.375 points; a minimum of 6.75 then gives a text scale of
  // 2. Text that is large enough already keeps 1.
  const double smallestPoints = kScoreFont * scale * 72 / dpi;
  return std::max(1.0, minTextPoints / smallestPoints);
}

void PaintProgressChart(QPainter& p, const QRectF& rect, const StudentProgress& progress,
                        const CalendarDate& today, double minTextPoints) {
  // Without a device the resolution is 0, which leaves the text scale at 1.
  const double dpi = p.device() ? p.device()->logicalDpiY() : 0;
  const ProgressChartLayout layout(rect, progress, today, ChartTextScale(rect, dpi, minTextPoints));
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Move first, then scale: the offset is in the target's units. From here to restore() everything
  // is drawn in design coordinates, so At and MarkAt would apply the scale twice.
  p.translate(rect.topLeft());
  p.scale(layout.Scale(), layout.Scale());
  p.fillRect(QRectF(QPointF(0, 0), layout.DesignSize()), Qt::white);
  DrawGradeRows(p, layout);
  DrawDateTicks(p, layout);
  DrawLegend(p, layout);
  if (progress.Empty()) {
    p.setPen(Qt::black);
    p.setFont(ChartFont(layout.FontPixels(16)));
    p.drawText(layout.Plot(), Qt::AlignCenter, Text(progress_text::NoLines()));
  }
  // The step line goes under the marks, and the scores come last, in the places the marks leave
  // free.
  DrawSteps(p, layout, progress);
  for (size_t i = 0; i < progress.points.size(); ++i)
    DrawMarker(p, progress.points[i].mark, layout.DesignMark(i));
  DrawScores(p, layout, progress);
  p.restore();
}

}  // namespace kalvora
