/*
 * Checks the words shown about a printer and the verdict on a job sent to it. The Printer helper
 * builds a status from a state, an accepting flag, reason keywords and a message. The first test
 * turns such a status into text, the second combines it with a job's state, and the third merges
 * the reasons of both. No real printer is involved, since the functions work on plain values.
 */
#include "core/print/PrinterStatus.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

// The defaults describe a printer without reasons or message, so a case names only what matters to
// it.
PrinterStatus Printer(PrinterState state, bool accepting, std::vector<std::string> reasons = {},
                      std::string message = "") {
  PrinterStatus p;
  p.name = "office";
  p.state = state;
  p.accepting = accepting;
  p.reasons = std::move(reasons);
  p.message = std::move(message);
  return p;
}

// A printer takes jobs when it is accepting and not stopped; being busy does not prevent it, and
// low paper is not mentioned. Two keywords about missing paper give one 用紙切れ, followed by the
// printer's own message. A keyword without a translation appears as it is. WhyNoJobs is empty
// exactly for the cases that can take jobs.
TEST(PrinterStatus, WhatTheTeacherReadsAboutAPrinter) {
  struct Case {
    PrinterStatus printer;
    bool canTakeJobs;
    const char* state;
    const char* whyNoJobs;
  } cases[] = {
      {Printer(PrinterState::kIdle, true), true, "待機中", ""},
      {Printer(PrinterState::kProcessing, true, {"media-low-report"}), true, "印刷中", ""},
      {Printer(PrinterState::kStopped, true, {"media-empty-error", "media-needed"}, "Out of paper"),
       false, "停止中（用紙切れ、Out of paper）", "停止しています（用紙切れ、Out of paper）"},
      {Printer(PrinterState::kIdle, false, {}, "Rejecting Jobs"), false,
       "待機中（Rejecting Jobs）・ジョブを受け付けていません",
       "ジョブを受け付けていません（Rejecting Jobs）"},
      {Printer(PrinterState::kStopped, true, {"paused"}), false, "停止中（一時停止）",
       "停止しています（一時停止）"},
      {Printer(PrinterState::kStopped, true, {"com.example-vendor-thing-error"}), false,
       "停止中（com.example-vendor-thing-error）",
       "停止しています（com.example-vendor-thing-error）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(CanTakeJobs(c.printer), c.canTakeJobs);
    EXPECT_EQ(PrinterStateText(c.printer), c.state);
    EXPECT_EQ(WhyNoJobs(c.printer), c.whyNoJobs);
  }
}

// A stopped printer turns pending and processing jobs into kWaitingForPrinter, while a held or
// stopped job gets that verdict even at a working printer. Once a job is cancelled, aborted or
// completed, the printer's state no longer matters: a completed job counts as completed although
// the printer has since jammed.
TEST(PrinterStatus, AJobCountsAsOutOnlyWhenCompleted) {
  const PrinterStatus working = Printer(PrinterState::kProcessing, true);
  const PrinterStatus stopped = Printer(PrinterState::kStopped, true, {"media-jam-error"});
  struct Case {
    JobState job;
    // A reference to one of the two locals above, which outlive the table.
    const PrinterStatus& printer;
    JobVerdict verdict;
  } cases[] = {
      {JobState::kPending, working, JobVerdict::kWaiting},
      {JobState::kProcessing, working, JobVerdict::kWaiting},
      {JobState::kPending, stopped, JobVerdict::kWaitingForPrinter},
      {JobState::kProcessing, stopped, JobVerdict::kWaitingForPrinter},
      {JobState::kHeld, working, JobVerdict::kWaitingForPrinter},
      {JobState::kStopped, working, JobVerdict::kWaitingForPrinter},
      {JobState::kCanceled, working, JobVerdict::kCancelled},
      {JobState::kAborted, stopped, JobVerdict::kAborted},
      {JobState::kCompleted, stopped, JobVerdict::kCompleted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.job));
    // The job carries no reasons or message, so the verdict has to come from the two states alone.
    EXPECT_EQ(JudgeJob({c.job, {}, ""}, c.printer), c.verdict);
  }
}

// For an aborted job the parts are joined in a fixed order: the job's own reason, the printer's
// reason, then the printer's message. A successful completion has nothing to explain and gives an
// empty string.
TEST(PrinterStatus, AJobsReasonsInWords) {
  const PrinterStatus stopped =
      Printer(PrinterState::kStopped, true, {"media-jam-error"}, "Paper jam in tray 2");
  EXPECT_EQ(JobReasonText({JobState::kAborted, {"aborted-by-system"}, ""}, stopped),
            "印刷システムが中止しました、紙詰まり、Paper jam in tray 2");
  // A cancelled job was cancelled by someone: the printer's troubles are not why.
  EXPECT_EQ(JobReasonText({JobState::kCanceled, {"job-canceled-by-user"}, ""}, stopped),
            "利用者が取り消しました");
  EXPECT_EQ(JobReasonText({JobState::kCompleted, {"job-completed-successfully"}, ""},
                          Printer(PrinterState::kIdle, true)),
            "");
}

}  // namespace
}  // namespace kalvora
