// The calendar arithmetic and the time axis of the progress chart.
#include "core/progress/ProgressAxis.h"

#include <gtest/gtest.h>

#include "ProgressBooks.h"
#include "core/progress/CivilTime.h"

namespace kalvora {
namespace {

using test::Book;

bool SameDate(const CalendarDate& a, const CalendarDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

TEST(CivilTimeTest, DayNumbersAndTheirDates) {
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(DayNumber({1969, 12, 31}), -1);
  EXPECT_EQ(DayNumber({2000, 3, 1}), 11017);
  EXPECT_EQ(DayNumber({2024, 3, 1}) - DayNumber({2024, 2, 1}), 29);
  // Begins before day 0 to cover negative numbers. Steps of 37 days land on varying days of the
  // month, leap years included.
  for (long long day = -800; day < 40000; day += 37) {
    EXPECT_EQ(DayNumber(DateOfDay(day)), day);
  }
  // The year before has no 29 February, so the date falls back to the 28th.
  EXPECT_TRUE(SameDate(YearEarlier({2024, 2, 29}), {2023, 2, 28}));
  EXPECT_TRUE(SameDate(YearEarlier({2024, 6, 1}), {2023, 6, 1}));
  // The offset counts months and may cross a year end in either direction.
  EXPECT_TRUE(SameDate(MonthStart({2024, 1, 15}, -1), {2023, 12, 1}));
  EXPECT_TRUE(SameDate(MonthStart({2024, 12, 5}, 1), {2025, 1, 1}));
}

TEST(CivilTimeTest, StampsReadOnlyWhenTheyAreRealTimes) {
  long long minute = 0;
  CalendarDate date;
  // The stamp has fixed width, with blanks in front of one-digit parts. The ASSERT keeps the next
  // line from comparing a minute that was never read.
  ASSERT_TRUE(ParseStampMinute("2024. 2.29  9:05", minute, date));
  EXPECT_EQ(minute, DayNumber({2024, 2, 29}) * kMinutesPerDay + 9 * 60 + 5);
  // The first four have the full shape but one impossible part each: 29 February in a common year,
  // month 13, hour 24, minute 60. The rest lack a time or everything.
  for (const char* bad : {"2023. 2.29  9:05", "2024.13. 1  9:05", "2024. 1. 1 24:00",
                          "2024. 1. 1  9:60", "2024. 1. 1", "        ", ""}) {
    EXPECT_FALSE(ParseStampMinute(bad, minute, date)) << bad;
  }
}

struct AxisCase {
  const char* name;
  std::vector<ResultRecord> book;
  CalendarDate today;  // the axis runs to its month
  int maxTicks;
  int monthsPerTick;
  std::vector<std::string> labels;
};

// Test names say which case; the bytes of the case say nothing.
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class ProgressAxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(ProgressAxisTest, WholeMonthsWithTicksThatDoNotCrowd) {
  const AxisCase& c = GetParam();
  const StudentProgress p = BuildStudentProgress(c.book, {c.today});
  const ProgressTimeAxis axis = TimeAxisFor(p, c.today, c.maxTicks);
  EXPECT_EQ(axis.monthsPerTick, c.monthsPerTick);
  std::vector<std::string> labels;
  for (const AxisTick& t : axis.ticks) labels.push_back(t.label);
  EXPECT_EQ(labels, c.labels);
  EXPECT_LE(static_cast<int>(axis.ticks.size()), c.maxTicks);
  // Every point lies on the axis, and the ticks too.
  for (const ProgressPoint& pt : p.points) {
    EXPECT_GE(axis.Fraction(pt.minute), 0.0);
    // Strictly below 1, because the axis ends at the first minute of the following month. A test
    // on 30 September at 23:59 still lies before that end.
    EXPECT_LT(axis.Fraction(pt.minute), 1.0);
  }
  for (const AxisTick& t : axis.ticks) {
    EXPECT_GE(t.minute, axis.from);
    // Unlike a point, a tick may sit exactly on the end, as 2023.10 does in the first case.
    EXPECT_LE(t.minute, axis.to);
  }
  // To the end of the month of today, or of the last line when that is later.
  const CalendarDate last = p.Empty() || DayNumber(c.today) > DayNumber(p.points.back().date)
                                ? c.today
                                : p.points.back().date;
  // MonthStart with 1 gives the first day of the next month, so a report of 20 December 2024 ends
  // the axis at 2025.1. In choosing the date, Empty() is tested first, so back() is never called
  // on a book without points.
  EXPECT_EQ(axis.to, MinuteOfDay(MonthStart(last, 1)));
}

// The tick step grows until the ticks fit. The long book runs from January 2015 to the start of
// July 2017, 30 months: quarterly ticks would number 11, over the limit of 8, while half-yearly
// ones number 6. Steps of whole years drop the month from the label.
const AxisCase kAxisCases[] = {
    {"HalfAYearMonthByMonth",
     Book({"2023. 4. 1  9:00 ２０級 CR0", "2023. 9.30 23:59 ２０級 80 合格"}), {2023, 9, 30}, 8, 1,
     {"2023.4", "2023.5", "2023.6", "2023.7", "2023.8", "2023.9", "2023.10"}},
    {"TwoAndAHalfYearsHalfYearly", test::LongBook(120), {2017, 4, 1}, 8, 6,
     {"2015.1", "2015.7", "2016.1", "2016.7", "2017.1", "2017.7"}},
    {"AnEmptyBookShowsThisMonth", {}, {2024, 3, 10}, 8, 1, {"2024.3", "2024.4"}},
    {"OneLine", Book({"2024. 1.31 10:00 ２０級 CR0"}), {2024, 1, 31}, 2, 1, {"2024.1", "2024.2"}},
    {"ADecemberReportRunsPastAnAugustTestToDecember",
     Book({"2024. 4. 1  9:00 ２０級 CR0", "2024. 8.20 10:00 ２０級 80 合格"}), {2024, 12, 20}, 12, 1,
     {"2024.4", "2024.5", "2024.6", "2024.7", "2024.8", "2024.9", "2024.10", "2024.11", "2024.12",
      "2025.1"}},
    {"TwentyFiveYearsEveryFourYears",
     Book({"2000. 1. 1  9:00 ２０級 CR0", "2024.12.31  9:00 十段 100 合格"}), {2024, 3, 10}, 8, 48,
     {"2000", "2004", "2008", "2012", "2016", "2020", "2024"}},
    {"QuarterTicksFallOnJanuaryAprilJulyOctober",
     Book({"2023. 2. 1  9:00 ２０級 CR0", "2024. 5. 1  9:00 ２０級 80 合格"}), {2024, 3, 10}, 8, 3,
     {"2023.4", "2023.7", "2023.10", "2024.1", "2024.4"}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Books, ProgressAxisTest, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GradeAxisCase {
  const char* name;
  std::vector<ResultRecord> book;
  GradeIndex lowest, highest;
};

void PrintTo(const GradeAxisCase& c, std::ostream* os) { *os << c.name; }

class GradeAxisTest : public ::testing::TestWithParam<GradeAxisCase> {};

TEST_P(GradeAxisTest, ALittleBelowTheLowestToALittleAboveTheHighest) {
  const GradeAxisCase& c = GetParam();
  const StudentProgress p = BuildStudentProgress(c.book, {{2024, 12, 1}});
  const ProgressGradeAxis axis = GradeAxisFor(p);
  EXPECT_EQ(axis.lowest, c.lowest);
  EXPECT_EQ(axis.highest, c.highest);
  for (const ProgressPoint& pt : p.points) EXPECT_TRUE(axis.Shows(pt.grade));
  // Steps are checked besides points because a pass moves the challenge to a grade that may have
  // no test yet: after passing ２０級 the step line already stands at index 2.
  for (const ChallengeStep& s : p.steps) EXPECT_TRUE(axis.Shows(s.grade));
}

// The kyu student spans indexes 6 to 9, and two more on each side give 4 to 11, already eight
// rows. At 十段 nothing lies above 30, so the rows are filled downwards to 23.
const GradeAxisCase kGradeAxisCases[] = {
    // ２０級 to the challenge １９級, widened upwards to eight rows.
    {"ABeginnerFromTheBottom",
     Book({"2024. 4. 1  9:00 ２０級 CR0", "2024. 4.20 10:00 ２０級 70 合格"}), 1, 8},
    {"AKyuStudentInTheMiddle",
     Book({"2024. 4. 1  9:00 １５級 CR0", "2024. 5. 1 10:00 １５級 80 合格",
           "2024. 6. 1 10:00 １２級 JP0", "2024. 7. 1 10:00 １２級 40"}),
     4, 11},
    // 二段 to 四段 (the challenge after the pass), two grades beyond each and one more below.
    {"ADanStudent",
     Book({"2024. 4. 1  9:00 二段 CR0", "2024. 5. 1 10:00 二段 60", "2024. 6. 1 10:00 二段 80 合格",
           "2024. 9. 1 10:00 三段 90 合格"}),
     19, 26},
    {"AtTheTopItStopsAtJudan", Book({"2024. 4. 1  9:00 十段 CR0"}), 23, 30},
    {"AnEmptyBookShowsEveryGrade", {}, 1, 30},
};

INSTANTIATE_TEST_SUITE_P(Books, GradeAxisTest, ::testing::ValuesIn(kGradeAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvora
