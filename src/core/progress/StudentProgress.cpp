#include "core/progress/StudentProgress.h"

#include <algorithm>
#include <charconv>

#include "core/progress/CivilTime.h"
#include "core/store/ChallengeGrade.h"
#include "core/store/RosterEntry.h"
#include "core/store/StoreTexts.h"

namespace kalvora {
namespace {

namespace text = store_text;

// Points 0..100 written with "%d"; anything else reads as -1.
int ScoreOf(const std::string& score) {
  int value = -1;
  const char* end = score.data() + score.size();
  auto [ptr, ec] = std::from_chars(score.data(), end, value);
  // The whole text must be a number: "80" gives 80, while an empty text, " 80" or "101" gives -1.
  return ec == std::errc() && ptr == end && value >= 0 && value <= 100 ? value : -1;
}

std::optional<ProgressPoint> PointOf(const ResultRecord& line) {
  ProgressPoint p;
  p.grade = GradeIndexFromName(line.grade);
  if (p.grade == kNoGrade || !ParseStampMinute(line.dateTime, p.minute, p.date)) return {};
  p.dateTime = line.dateTime;
  // Registration and skip-grade lines are known by their score text, so this comes before the pass
  // test; their score stays -1.
  if (line.score == text::kRegistrationScore) {
    p.mark = ProgressMark::kRegistration;
  } else if (line.score == text::kSkipGradeScore) {
    p.mark = ProgressMark::kSkipGrade;
  } else {
    p.mark = line.IsPass() ? ProgressMark::kPassed : ProgressMark::kFailed;
    p.score = ScoreOf(line.score);
  }
  return p;
}

// The station's own rule, as if this line were the last of the book: the
// record-book index carries its grade and 合否.
std::string ChallengeAfter(int lines, const ResultRecord* last, const std::string& entryGrade,
                           GradeIndex cap) {
  // Without a last line the index line keeps its defaults, as for an empty book, where the entry
  // grade is passed along.
  RosterEntry indexLine;
  if (last) {
    indexLine.grade = last->grade;
    indexLine.mark = last->passMark;
  }
  return CurrentChallengeGrade(lines, indexLine, entryGrade, cap);
}

ResultRecord LineOf(const ProgressPoint& p) {
  ResultRecord r;
  r.grade = GradeNameFromIndex(p.grade);
  // Registration, skip-grade and failed lines all get a blank mark, so the rule tells them apart
  // by grade alone.
  r.passMark = p.mark == ProgressMark::kPassed ? text::kPass : text::kFullWidthBlank;
  return r;
}

// Walks the points in time order: the step line, and how long each challenged grade took.
class ChallengeWalk {
 public:
  explicit ChallengeWalk(GradeIndex cap) : cap_(cap) {}

  void Visit(const ProgressPoint& p, StudentProgress& out) {
    const bool examOfChallenge = p.IsExam() && step_ != kNoGrade && p.grade == step_;
    if (examOfChallenge) {
      ++exams_;
      if (p.mark == ProgressMark::kPassed) {
        out.summary.gradeTimes.push_back({step_, start_, p.date,
                                          static_cast<int>(DayNumber(p.date) - DayNumber(start_)),
                                          exams_, p.dateTime, skip_});
      }
    }
    const ResultRecord line = LineOf(p);
    const GradeIndex next = GradeIndexFromName(ChallengeAfter(1, &line, {}, cap_));
    if (next == kNoGrade) return;
    const bool restart = examOfChallenge && p.mark == ProgressMark::kPassed;  // also at the cap
    if (next != step_) out.steps.push_back({p.minute, next});
    if (next != step_ || restart) {
      step_ = next;
      start_ = p.date;
      skip_ = p.mark == ProgressMark::kSkipGrade;
      exams_ = p.IsExam() && p.grade == next && p.mark == ProgressMark::kFailed ? 1 : 0;
    }
  }

 private:
  GradeIndex cap_;
  GradeIndex step_ = kNoGrade;
  CalendarDate start_;
  int exams_ = 0;
  bool skip_ = false;
};

}  // namespace

StudentProgress BuildStudentProgress(const std::vector<ResultRecord>& lines,
                                     const ProgressOptions& options) {
  StudentProgress out;
  for (const ResultRecord& line : lines) {
    if (std::optional<ProgressPoint> p = PointOf(line)) {
      out.points.push_back(std::move(*p));
    } else {
      ++out.unreadableLines;
    }
  }
  std::stable_sort(out.points.begin(), out.points.end(),
                   [](const ProgressPoint& a, const ProgressPoint& b) { return a.minute < b.minute; });

  ProgressSummary& s = out.summary;
  ChallengeWalk walk(options.cap);
  const int yearAgo = DateKey(YearEarlier(options.today));
  const int today = DateKey(options.today);
  for (const ProgressPoint& p : out.points) {
    walk.Visit(p, out);
    // The points are in time order, so the first registration met is the earliest.
    if (p.mark == ProgressMark::kRegistration && !s.firstRegistration) s.firstRegistration = p.date;
    if (p.mark != ProgressMark::kPassed) continue;
    s.passes.push_back(p);
    const int key = DateKey(p.date);
    // Both ends count: for 10 May 2024 the passes from 10 May 2023 up to that day, but none
    // stamped later.
    if (key >= yearAgo && key <= today) ++s.passesInLast12Months;
  }
  // What the station offers at the next identification: the rule on the book's
  // last line as written, whatever its stamp.
  s.challengeGrade = ChallengeAfter(lines.empty() ? 0 : 1, lines.empty() ? nullptr : &lines.back(),
                                    options.entryGrade, options.cap);
  return out;
}

}  // namespace kalvora
