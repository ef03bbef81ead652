#pragma once
// A student's record book turned into what the progress chart and the printed
// progress report show: each line as a point at its grade and time, the step
// line of the grade being challenged, and a short summary. Plain data, built
// without a window so that the screen, the report and the tests share it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/store/ResultRecord.h"
#include "core/text/DateText.h"

namespace kalvora {

enum class ProgressMark { kPassed, kFailed, kRegistration, kSkipGrade };

// One line of the book on the chart.
struct ProgressPoint {
  ProgressMark mark = ProgressMark::kFailed;
  GradeIndex grade = kNoGrade;  // 1..30
  long long minute = 0;         // the stamp on the time line (see CivilTime)
  CalendarDate date;
  std::string dateTime;  // the line's stamp as written (its key in the book)
  int score = -1;        // exams: the points; -1 on registration and skip-grade lines
  bool IsExam() const { return mark == ProgressMark::kPassed || mark == ProgressMark::kFailed; }
};

// From `minute` on, until the next step, the student challenges `grade`.
struct ChallengeStep {
  long long minute = 0;
  GradeIndex grade = kNoGrade;
};

// A grade that was passed while it was the grade being challenged: how long
// it took from the day it became the challenge to the day of the pass.
struct GradeTime {
  GradeIndex grade = kNoGrade;
  CalendarDate from;
  CalendarDate passedOn;
  int days = 0;
  int exams = 0;  // tests sat at that grade in that time, the pass included
  std::string passedAt;  // the pass line's stamp
  bool skipGrade = false;  // the grade became the challenge by a skip grade (飛び級)
};

struct ProgressSummary {
  std::optional<CalendarDate> firstRegistration;
  // The grade the station offers the student next (CP932); empty when unknown.
  std::string challengeGrade;
  int passesInLast12Months = 0;
  std::vector<GradeTime> gradeTimes;         // in the order the grades were passed
  std::vector<ProgressPoint> passes;         // every pass, in time order
};

struct StudentProgress {
  std::vector<ProgressPoint> points;  // in time order; lines of equal stamps keep book order
  std::vector<ChallengeStep> steps;   // in time order; the last one lasts to the chart's end
  int unreadableLines = 0;            // lines without a real stamp or grade: not on the chart
  ProgressSummary summary;

  bool Empty() const { return points.empty(); }
  long long FirstMinute() const { return points.empty() ? 0 : points.front().minute; }
  long long LastMinute() const { return points.empty() ? 0 : points.back().minute; }
};

struct ProgressOptions {
  ProgressOptions(const CalendarDate& today, GradeIndex cap = kHighestGrade,
                  std::string entryGrade = {})
      : today(today), cap(cap), entryGrade(std::move(entryGrade)) {}

  CalendarDate today;
  // The highest grade a pass leads to (ChallengeGradeCap of the station).
  GradeIndex cap = kHighestGrade;
  // The student's grade in the exam entry list: the challenge of a book with no lines.
  std::string entryGrade;
};

// lines: the book as read, in book order (it may be out of time order).
StudentProgress BuildStudentProgress(const std::vector<ResultRecord>& lines,
                                     const ProgressOptions& options);

}  // namespace kalvora
