#pragma once
// The time axis of the progress chart: whole months from the month of the
// first line to the end of the month of the last, with ticks on month starts
// spaced so that their labels never crowd.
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

// maxTicks: how many labels fit along the axis (at least 2). An empty chart
// shows the month of `today`.
ProgressTimeAxis TimeAxisFor(const StudentProgress& progress, const CalendarDate& today,
                             int maxTicks);

}  // namespace kalvora
