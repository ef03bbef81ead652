/*
 * Turns printer and job states with their reason keywords into Japanese wording and into decisions
 * about jobs. Explained is the shared path: it drops report-level reasons, translates the rest
 * through ReasonText, removes repeats and puts the printer's or job's own message last.
 * PrinterStateText, WhyNoJobs and JobReasonText build their sentences around that result.
 * CanTakeJobs and JudgeJob look only at the states and the accepting flag, never at the reasons,
 * so a change of wording can't alter a decision. Nothing here keeps state between calls.
 */
#include "core/print/PrinterStatus.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kalvora {
namespace {

// Keywords are compared with what WithoutSeverity leaves over, so an entry has to match the
// shortened form. Empty words differ from a missing entry: they silence a keyword, whereas an
// unlisted one is shown as it is.
struct ReasonWords {
  const char* keyword;
  const char* words;  // empty: not worth telling
};

// printer-state-reasons and job-state-reasons that a teacher can act on.
constexpr std::array kReasons = {
    ReasonWords{"media-empty", "用紙切れ"},
    ReasonWords{"media-needed", "用紙切れ"},
    ReasonWords{"media-jam", "紙詰まり"},
    ReasonWords{"media-low", "用紙残りわずか"},
    ReasonWords{"toner-empty", "トナー切れ"},
    ReasonWords{"toner-low", "トナー残りわずか"},
    ReasonWords{"marker-supply-empty", "インク・トナー切れ"},
    ReasonWords{"marker-supply-low", "インク・トナー残りわずか"},
    ReasonWords{"door-open", "カバーが開いています"},
    ReasonWords{"cover-open", "カバーが開いています"},
    ReasonWords{"input-tray-missing", "給紙トレイがありません"},
    ReasonWords{"output-area-full", "排紙トレイがいっぱいです"},
    ReasonWords{"offline", "オフライン"},
    ReasonWords{"shutdown", "電源が切れています"},
    ReasonWords{"timed-out", "プリンターが応答しません"},
    ReasonWords{"connecting-to-device", "プリンターに接続しています"},
    ReasonWords{"paused", "一時停止"},
    ReasonWords{"moving-to-paused", "一時停止"},
    ReasonWords{"spool-area-full", "印刷待ちの領域がいっぱいです"},
    ReasonWords{"cups-missing-filter", "このプリンター用の変換プログラムがありません"},
    ReasonWords{"job-canceled-by-user", "利用者が取り消しました"},
    ReasonWords{"job-canceled-by-operator", "管理者が取り消しました"},
    ReasonWords{"job-canceled-at-device", "プリンターで取り消されました"},
    ReasonWords{"aborted-by-system", "印刷システムが中止しました"},
    ReasonWords{"document-format-error", "印刷データを処理できませんでした"},
    ReasonWords{"document-unprintable-error", "印刷データを処理できませんでした"},
    ReasonWords{"job-hold-until-specified", "保留されています"},
    ReasonWords{"printer-stopped", "プリンターが停止しています"},
    ReasonWords{"printer-stopped-partly", ""},
    ReasonWords{"job-incoming", ""},
    ReasonWords{"job-printing", ""},
    ReasonWords{"job-queued", ""},
    ReasonWords{"job-completed-successfully", ""},
    ReasonWords{"processing-to-stop-point", ""},
    ReasonWords{"cups-waiting-for-job-completed", ""},
    ReasonWords{"none", ""},
};

// Removes one suffix at most: "media-empty-warning" becomes "media-empty". The strict size test
// keeps a keyword that consists of the suffix alone from becoming empty.
std::string WithoutSeverity(const std::string& keyword) {
  for (const char* suffix : {"-error", "-warning", "-report"}) {
    const std::string s = suffix;
    if (keyword.size() > s.size() && keyword.compare(keyword.size() - s.size(), s.size(), s) == 0)
      return keyword.substr(0, keyword.size() - s.size());
  }
  return keyword;
}

// Needed before ReasonText is called, because that strips the suffix and the severity can't be
// told afterwards.
bool IsReport(const std::string& keyword) {
  const std::string s = "-report";
  return keyword.size() > s.size() && keyword.compare(keyword.size() - s.size(), s.size(), s) == 0;
}

// Skipping empty text is what makes silenced reasons disappear from the list. Repeats are judged
// by wording, so "media-empty" and "media-needed" together give 用紙切れ once.
void AddUnique(std::vector<std::string>& words, std::string text) {
  if (!text.empty() && std::find(words.begin(), words.end(), text) == words.end())
    words.push_back(std::move(text));
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : "、") + w;
  return out;
}

// The reasons in words, then the printer's own message.
std::string Explained(const std::vector<std::string>& reasons, const std::string& message) {
  std::vector<std::string> words;
  for (const std::string& r : reasons) {
    if (!IsReport(r)) AddUnique(words, ReasonText(r));
  }
  // Added through the same check, so a message that equals one of the translated reasons isn't
  // shown twice.
  AddUnique(words, message);
  return Joined(words);
}

std::string InBrackets(const std::string& text) {
  // Empty text stays empty, which lets callers append the result without leaving an empty pair of
  // brackets.
  return text.empty() ? text : "（" + text + "）";
}

}  // namespace

std::string ReasonText(const std::string& keyword) {
  const std::string bare = WithoutSeverity(keyword);
  for (const ReasonWords& r : kReasons) {
    if (bare == r.keyword) return r.words;
  }
  // Returns the full keyword with its suffix, not the shortened form used for the lookup.
  return keyword;
}

bool CanTakeJobs(const PrinterStatus& printer) {
  // A printer that is busy printing still takes jobs; they queue behind the current one.
  return printer.accepting && printer.state != PrinterState::kStopped;
}

std::string PrinterStateText(const PrinterStatus& printer) {
  std::string text;
  switch (printer.state) {
    case PrinterState::kIdle:
      text = "待機中";
      break;
    case PrinterState::kProcessing:
      text = "印刷中";
      break;
    case PrinterState::kStopped:
      text = "停止中";
      break;
  }
  text += InBrackets(Explained(printer.reasons, printer.message));
  if (!printer.accepting) text += "・ジョブを受け付けていません";
  return text;
}

std::string WhyNoJobs(const PrinterStatus& printer) {
  if (CanTakeJobs(printer)) return {};
  const std::string why = InBrackets(Explained(printer.reasons, printer.message));
  // Refusal is reported ahead of a stop when both hold. Past this line the printer accepts jobs,
  // so the stopped state must be what made CanTakeJobs fail.
  if (!printer.accepting) return "ジョブを受け付けていません" + why;
  return "停止しています" + why;
}

JobVerdict JudgeJob(const JobStatus& job, const PrinterStatus& printer) {
  switch (job.state) {
    case JobState::kCompleted:
      return JobVerdict::kCompleted;
    case JobState::kCanceled:
      return JobVerdict::kCancelled;
    case JobState::kAborted:
      return JobVerdict::kAborted;
    case JobState::kHeld:
    case JobState::kStopped:
      // The job itself is being held back, so the printer's state makes no difference.
      return JobVerdict::kWaitingForPrinter;
    case JobState::kPending:
    case JobState::kProcessing:
      break;
  }
  // For a job that is pending or processing the printer decides. Only a stop counts: a printer
  // that merely refuses new jobs can still finish those already queued.
  return printer.state == PrinterState::kStopped ? JobVerdict::kWaitingForPrinter
                                                 : JobVerdict::kWaiting;
}

std::string JobReasonText(const JobStatus& job, const PrinterStatus& printer) {
  std::vector<std::string> words;
  AddUnique(words, Explained(job.reasons, job.message));
  // For a cancelled job the printer's condition is left out, since it doesn't explain the
  // cancellation. The comparison is between whole explanations, so the printer's part is dropped
  // only when it is identical to the job's.
  if (job.state != JobState::kCanceled) AddUnique(words, Explained(printer.reasons, printer.message));
  return Joined(words);
}

}  // namespace kalvora
