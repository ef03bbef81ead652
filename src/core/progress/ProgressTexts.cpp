/*
 * Turns the dates, scores, grade times and points of a student's progress into CP932 display text.
 * Literals are written in UTF-8 and converted here, while grade names are already CP932 and are
 * appended as they are. The small formatters feed the longer lines, so a change of wording in one
 * also shows in the hover tip or the summary.
 */
#include "core/progress/ProgressTexts.h"

#include <algorithm>
#include <cstdio>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/progress/CivilTime.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

std::string Sj(const char* utf8) { return Utf8ToCp932(utf8); }

std::string Format(const char* utf8Format, int a, int b = 0, int c = 0) {
  // The format is converted before it is filled in; CP932 trail bytes start at 0x40, so none can
  // pass for a '%'. Three ints of up to 11 characters plus the short texts used here fit in 64
  // bytes.
  char buf[64];
  std::snprintf(buf, sizeof buf, Sj(utf8Format).c_str(), a, b, c);
  return buf;
}

}  // namespace

std::string ProgressDateText(const CalendarDate& d) {
  return Format("%d年%d月%d日", d.year, d.month, d.day);
}

std::string ProgressDateText(const std::string& stamp) {
  CalendarDate d;
  return ParseDate(stamp, d) && IsValidDate(d) ? ProgressDateText(d) : stamp;
}

std::string ScoreText(int score) {
  return score < 0 ? Sj("－") : Format("%d点", score);
}

std::string GradeTimeText(const GradeTime& time) {
  return time.skipGrade ? Format("飛び級（%d回）", time.exams)
                        : Format("%d日（%d回）", time.days, time.exams);
}

std::string GradePeriodText(const GradeTime& time) {
  return time.skipGrade ? Sj("飛び級") : Format("%d日", time.days);
}

std::string PassedOnTestText(const GradeTime& time) {
  return Format("%d回目で合格", time.exams);
}

std::string PointDescription(const ProgressPoint& p) {
  const std::string gap = store_text::kFullWidthBlank;
  // The remainder takes the sign of the minute, which is negative before 1970, so a day is added
  // and reduced again: -1 becomes 1439, shown as 23:59.
  const long long ofDay = (p.minute % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(ofDay / 60),
                static_cast<int>(ofDay % 60));
  std::string text =
      ProgressDateText(p.date) + " " + clock + gap + GradeNameFromIndex(p.grade) + gap;
  switch (p.mark) {
    case ProgressMark::kRegistration:
      return text + Sj("登録");
    case ProgressMark::kSkipGrade:
      return text + Sj("飛び級");
    case ProgressMark::kPassed:
      return text + ScoreText(p.score) + gap + store_text::kPass;
    case ProgressMark::kFailed:
      break;
  }
  return text + ScoreText(p.score) + gap + Sj("不合格");
}

std::vector<SummaryLine> SummaryHeadLines(const ProgressSummary& s) {
  const std::string none = Sj("－");
  return {
      {Sj("初回登録"), s.firstRegistration ? ProgressDateText(*s.firstRegistration) : none},
      {Sj("現在の挑戦級"), s.challengeGrade.empty() ? none : s.challengeGrade},
      {Sj("最近12か月の合格"), Format("%d回", s.passesInLast12Months)},
  };
}

std::vector<SummaryLine> GradeTimeLines(const ProgressSummary& s, int count) {
  std::vector<SummaryLine> lines;
  const int total = static_cast<int>(s.gradeTimes.size());
  // One line is kept back for the remainder: 10 grades with a count of 4 give three grades and
  // then "ほか7件".
  const int shown = total > count ? std::max(0, count - 1) : total;
  for (int i = 0; i < shown; ++i) {
    // Read from the back, as the newest grade is stored last.
    const GradeTime& t = s.gradeTimes[total - 1 - i];
    lines.push_back({GradeNameFromIndex(t.grade), GradeTimeText(t)});
  }
  if (shown < total) lines.push_back({Format("ほか%d件", total - shown), ""});
  return lines;
}

namespace progress_text {

const std::string& ReportTitle() {
  // Converted once, on the first call, so the returned reference stays valid for later callers.
  static const std::string kText = Sj("成績の記録");
  return kText;
}
const std::string& NoLines() {
  static const std::string kText = Sj("成績の記録がありません。");
  return kText;
}
const std::string& GradeTimesTitle() {
  static const std::string kText = Sj("各級にかかった期間");
  return kText;
}

}  // namespace progress_text
}  // namespace kalvora
