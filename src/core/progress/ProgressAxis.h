#pragma once
// The axes of the progress chart. Time: whole months from the month of the
// first line to the end of the month of today (the chart's or report's day), with ticks on month
// starts spaced so that their labels never crowd.
#include <string>
#include <vector>

#include "core/progress/StudentProgress.h"

namespace kalvora {

struct AxisTick {
  long long minute = 0;
  std::string label;  // "2024.4", or "2024" when the ticks are a year apart
};

struct ProgressTimeAxis {
  long long from = 0;  // minutes, as the points
  long long to = 0;
  int monthsPerTick = 1;
  std::vector<AxisTick> ticks;

  // Where a minute lies between from (0) and to (1).
  double Fraction(long long minute) const {
    return to > from ? static_cast<double>(minute - from) / static_cast<double>(to - from) : 0.0;
  }
};

// The grades up the side of the chart: a little below the student's lowest to
// a little above the highest grade on the chart, all thirty for an empty one.
struct ProgressGradeAxis {
  GradeIndex lowest = kLowestGrade;
  GradeIndex highest = kHighestGrade;
  int Rows() const { return highest - lowest + 1; }
  bool Shows(GradeIndex g) const { return g >= lowest && g <= highest; }
};

constexpr int kGradeAxisMargin = 2;   // grades shown beyond the lowest and the highest
constexpr int kGradeAxisMinRows = 8;  // a short range is widened to this

ProgressGradeAxis GradeAxisFor(const StudentProgress& progress);

// maxTicks: how many labels fit along the axis (at least 2). An empty chart
// shows the month of `today`.
ProgressTimeAxis TimeAxisFor(const StudentProgress& progress, const CalendarDate& today,
                             int maxTicks);

}  // namespace kalvora
