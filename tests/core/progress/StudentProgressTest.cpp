// A record book turned into the progress chart's points, step line and summary.
#include "core/progress/StudentProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ProgressBooks.h"
#include "core/progress/CivilTime.h"
#include "core/store/ChallengeGrade.h"

namespace kalvora {
namespace {

using test::Book;

std::string DateText(const CalendarDate& d) {
  return std::to_string(d.year) + "." + std::to_string(d.month) + "." + std::to_string(d.day);
}

// "R1 F1:60 P1:80 S12": mark, grade index and score of each point in chart order.
std::string Points(const StudentProgress& p) {
  std::string out;
  for (const ProgressPoint& pt : p.points) {
    static constexpr char kLetters[] = {'P', 'F', 'R', 'S'};
    out += (out.empty() ? "" : " ") + std::string(1, kLetters[static_cast<int>(pt.mark)]) +
           std::to_string(pt.grade);
    if (pt.IsExam()) out += ":" + std::to_string(pt.score);
  }
  return out;
}

// "1@2023.4.1 2@2023.5.15": each step's grade and the day it starts.
std::string Steps(const StudentProgress& p) {
  std::string out;
  for (const ChallengeStep& s : p.steps)
    out += (out.empty() ? "" : " ") + std::to_string(s.grade) + "@" +
           DateText(DateOfDay(s.minute / kMinutesPerDay));
  return out;
}

// "1:44/2": grade, days and tests of each grade passed as the challenge.
std::string Times(const StudentProgress& p) {
  std::string out;
  for (const GradeTime& t : p.summary.gradeTimes)
    out += (out.empty() ? "" : " ") + std::to_string(t.grade) + ":" + std::to_string(t.days) +
           "/" + std::to_string(t.exams);
  return out;
}

struct Case {
  const char* name;
  std::vector<ResultRecord> book;
  CalendarDate today;
  GradeIndex cap;
  const char* entryGrade;
  const char* points;
  const char* steps;
  const char* firstRegistration;  // "" when there is none
  const char* challenge;          // UTF-8
  int passesInLast12Months;
  const char* times;
  int unreadable;
};

// Test names say which case; the bytes of the case say nothing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StudentProgressTest : public ::testing::TestWithParam<Case> {};

TEST_P(StudentProgressTest, SeriesAndSummary) {
  const Case& c = GetParam();
  const StudentProgress p =
      BuildStudentProgress(c.book, {c.today, c.cap, Utf8ToCp932(c.entryGrade)});
  EXPECT_EQ(Points(p), c.points);
  EXPECT_EQ(Steps(p), c.steps);
  EXPECT_EQ(p.summary.firstRegistration ? DateText(*p.summary.firstRegistration) : "",
            c.firstRegistration);
  EXPECT_EQ(Cp932ToUtf8(p.summary.challengeGrade), c.challenge);
  EXPECT_EQ(p.summary.passesInLast12Months, c.passesInLast12Months);
  EXPECT_EQ(Times(p), c.times);
  EXPECT_EQ(p.unreadableLines, c.unreadable);
  // The report's table: every pass, in time order.
  const int passes = static_cast<int>(std::count(c.points, c.points + strlen(c.points), 'P'));
  EXPECT_EQ(static_cast<int>(p.summary.passes.size()), passes);
}

const Case kCases[] = {
    {"RegistrationFailsPassesAndASkipGrade",
     Book({"2023. 4. 1  9:00 ２０級 CR0", "2023. 5. 1 10:00 ２０級 60",
           "2023. 5.15 10:00 ２０級 80 合格", "2023. 6. 1 10:00 １９級 90 合格",
           "2023. 7. 1 10:00 １２級 JP0", "2023. 8. 1 10:00 １２級 50",
           "2023. 9. 1 10:00 １２級 70 合格"}),
     {2024, 6, 1}, kHighestGrade, "",
     "R1 F1:60 P1:80 P2:90 S9 F9:50 P9:70", "1@2023.4.1 2@2023.5.15 3@2023.6.1 9@2023.7.1 10@2023.9.1",
     "2023.4.1", "１１級", 2,  // 2023.6.1 counts: both ends of the year are in
     "1:44/2 2:17/1 9:62/2", 0},
    {"DanGrades",
     Book({"2022. 1.10 10:00 ２級 CR0", "2022. 2.10 10:00 ２級 100 合格",
           "2022. 3.10 10:00 １級 100 合格", "2022. 4.10 10:00 初段 40",
           "2022. 5.10 10:00 初段 90 合格", "2022. 6.10 10:00 九段 JP0",
           "2022. 7.10 10:00 九段 100 合格", "2022. 8.10 10:00 十段 100 合格",
           "2022. 9.10 10:00 十段 100 合格"}),
     {2022, 12, 31}, kHighestGrade, "",
     "R19 P19:100 P20:100 F21:40 P21:90 S29 P29:100 P30:100 P30:100",
     "19@2022.1.10 20@2022.2.10 21@2022.3.10 22@2022.5.10 29@2022.6.10 30@2022.7.10",
     "2022.1.10", "十段", 6,
     // 十段 passed again: its time runs from the earlier pass
     "19:31/1 20:28/1 21:61/2 29:30/1 30:31/1 30:31/1", 0},
    {"KyuOnlyModeStaysAtTheFirstKyu",
     Book({"2022. 1.10 10:00 １級 CR0", "2022. 2.10 10:00 １級 80 合格",
           "2022. 3.10 10:00 １級 90 合格"}),
     {2022, 12, 31}, ChallengeGradeCap(kKyuOnlyGradeMode, kHighestGrade), "",
     "R20 P20:80 P20:90", "20@2022.1.10", "2022.1.10", "１級", 2, "20:31/1 20:28/1", 0},
    {"LinesOutOfOrderAreChartedInTimeOrder",
     // A skip grade appended after the clock was set back, and two lines of one minute.
     Book({"2024. 1. 5  9:00 ２０級 CR0", "2024. 3. 1 10:00 １９級 80 合格",
           "2024. 2. 1 10:00 ２０級 90 合格", "2024. 3. 1 10:00 １８級 JP0"}),
     {2024, 3, 1}, kHighestGrade, "",
     "R1 P1:90 P2:80 S3", "1@2024.1.5 2@2024.2.1 3@2024.3.1", "2024.1.5",
     // the station offers what the book's last line says, as identification does
     "１８級", 2, "1:27/1 2:29/1", 0},
    {"AnEmptyBookTakesTheEntryListGrade", {}, {2024, 3, 1}, kHighestGrade, "１５級", "", "", "",
     "１５級", 0, "", 0},
    {"AnEmptyBookWithoutEntry", {}, {2024, 3, 1}, kHighestGrade, "", "", "", "", "", 0, "", 0},
    {"OnlyARegistrationLine", Book({"2024. 4. 1  9:00 １６級 CR0"}), {2024, 4, 1},
     kHighestGrade, "", "R5", "5@2024.4.1", "2024.4.1", "１６級", 0, "", 0},
    {"UnreadableLinesStayOffTheChart",
     Book({"2024. 4. 1  9:00 １６級 CR0", "2024.13. 1 10:00 １６級 80 合格",
           "2024. 5. 1 10:00 段級 80 合格", "2023. 2.29 10:00 １６級 80 合格",
           "2024. 6. 1 10:00 １６級 abc"}),
     {2024, 6, 1}, kHighestGrade, "", "R5 F5:-1", "5@2024.4.1", "2024.4.1", "１６級", 0, "", 3},
};

INSTANTIATE_TEST_SUITE_P(Books, StudentProgressTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StudentProgressLongBookTest, OneHundredTwentyLines) {
  const StudentProgress p = BuildStudentProgress(test::LongBook(120), {{2017, 12, 31}});
  ASSERT_EQ(p.points.size(), 120u);
  EXPECT_EQ(p.points.front().mark, ProgressMark::kRegistration);
  // Every third test passes: ２０級 up to 十段, then 十段 again.
  ASSERT_EQ(p.summary.passes.size(), 39u);
  ASSERT_EQ(p.steps.size(), 30u);
  for (size_t i = 0; i < p.steps.size(); ++i) {
    EXPECT_EQ(p.steps[i].grade, static_cast<GradeIndex>(i + 1));
    if (i > 0) {
      EXPECT_GT(p.steps[i].minute, p.steps[i - 1].minute);
    }
  }
  ASSERT_EQ(p.summary.gradeTimes.size(), 39u);
  int days = 0;
  for (const GradeTime& t : p.summary.gradeTimes) {
    EXPECT_EQ(t.exams, 3);
    days += t.days;
  }
  // The times join up: from the registration (2015.1.1) to the last pass (2017.6.8).
  EXPECT_EQ(days, 889);
  EXPECT_EQ(p.summary.passesInLast12Months, 8);  // the passes of 2017
  EXPECT_EQ(Cp932ToUtf8(p.summary.challengeGrade), "十段");
}

}  // namespace
}  // namespace kalvora
