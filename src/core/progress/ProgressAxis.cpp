#include "core/progress/ProgressAxis.h"

#include <algorithm>

#include "core/progress/CivilTime.h"

namespace kalvora {
namespace {

int MonthIndex(const CalendarDate& d) { return d.year * 12 + d.month - 1; }

std::string TickLabel(const CalendarDate& d, bool yearsOnly) {
  return yearsOnly ? std::to_string(d.year)
                   : std::to_string(d.year) + "." + std::to_string(d.month);
}

}  // namespace

ProgressTimeAxis TimeAxisFor(const StudentProgress& progress, const CalendarDate& today,
                             int maxTicks) {
  maxTicks = std::max(2, maxTicks);
  const CalendarDate first = progress.Empty() ? today : progress.points.front().date;
  // To the day of the chart (the report's date), however long ago the last test was.
  CalendarDate last = progress.Empty() ? today : progress.points.back().date;
  if (DayNumber(today) > DayNumber(last)) last = today;
  const CalendarDate start = MonthStart(first);
  const CalendarDate end = MonthStart(last, 1);
  const int months = MonthIndex(end) - MonthIndex(start);

  ProgressTimeAxis axis;
  axis.from = MinuteOfDay(start);
  axis.to = MinuteOfDay(end);
  static constexpr int kSteps[] = {1, 2, 3, 6, 12};
  const int spans = 12 * (maxTicks - 1);
  axis.monthsPerTick = 12 * std::max(1, (months + spans - 1) / spans);  // whole years apart
  for (int step : kSteps) {
    if (months / step + 1 <= maxTicks) {
      axis.monthsPerTick = step;
      break;
    }
  }
  const bool yearsOnly = axis.monthsPerTick % 12 == 0;
  // Ticks on months that are whole multiples of the step, so that they read 1, 4, 7, 10 or January.
  int m = MonthIndex(start);
  m += (axis.monthsPerTick - m % axis.monthsPerTick) % axis.monthsPerTick;
  for (; m <= MonthIndex(end); m += axis.monthsPerTick) {
    const CalendarDate d{m / 12, m % 12 + 1, 1};
    axis.ticks.push_back({MinuteOfDay(d), TickLabel(d, yearsOnly)});
  }
  return axis;
}

ProgressGradeAxis GradeAxisFor(const StudentProgress& progress) {
  GradeIndex low = kHighestGrade, high = kLowestGrade;
  auto take = [&](GradeIndex g) {
    low = std::min(low, g);
    high = std::max(high, g);
  };
  for (const ProgressPoint& p : progress.points) take(p.grade);
  for (const ChallengeStep& s : progress.steps) take(s.grade);
  if (low > high) return {};
  low = std::max(kLowestGrade, low - kGradeAxisMargin);
  high = std::min(kHighestGrade, high + kGradeAxisMargin);
  // Widen a short range on both sides, so that a beginner's rows are not huge.
  while (high - low + 1 < kGradeAxisMinRows) {
    if (low > kLowestGrade) --low;
    if (high - low + 1 < kGradeAxisMinRows && high < kHighestGrade) ++high;
  }
  return {low, high};
}

}  // namespace kalvora
