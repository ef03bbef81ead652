#pragma once
// The words of the progress chart and report (CP932), shared by the screen and the page.
#include <string>
#include <vector>

#include "core/progress/StudentProgress.h"

namespace kalvora {

// "2024年4月1日"
std::string ProgressDateText(const CalendarDate& date);
// "2024年4月1日" from a stamp or birth date "%4d.%2d.%2d…"; the text itself when it does not read.
std::string ProgressDateText(const std::string& stamp);

// "80点"; "－" for a score that does not read.
std::string ScoreText(int score);
// "27日（2回）"; "飛び級（1回）" for a grade reached by a skip grade, whose days
// count from the skip and not from a start at that grade.
std::string GradeTimeText(const GradeTime& time);
// The report's columns of the same: "27日" or "飛び級"; "2回目で合格".
std::string GradePeriodText(const GradeTime& time);
std::string PassedOnTestText(const GradeTime& time);

// One point as the chart's hover tip: "2024年5月10日 09:05　１５級　80点　合格".
std::string PointDescription(const ProgressPoint& point);

struct SummaryLine {
  std::string label;  // "初回登録"
  std::string value;  // "2024年1月5日"
};

// First registration, current challenge grade and passes in the last 12 months.
std::vector<SummaryLine> SummaryHeadLines(const ProgressSummary& summary);

// The times the grades took, newest first, at most `count` of them; when some
// are left out the last line says how many.
std::vector<SummaryLine> GradeTimeLines(const ProgressSummary& summary, int count);

namespace progress_text {
const std::string& ReportTitle();     // 成績の記録
const std::string& NoLines();         // 成績の記録がありません。
const std::string& GradeTimesTitle(); // 各級にかかった期間
}  // namespace progress_text

}  // namespace kalvora
