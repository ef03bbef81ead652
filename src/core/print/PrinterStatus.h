#pragma once
// What the printer system reports about a printer and a print job, and what
// the station makes of it: whether a printer can take a job now, whether a
// job has come out, and the words the teacher reads (UTF-8).
#include <string>
#include <vector>

namespace kalvora {

// IPP printer-state.
enum class PrinterState { kIdle = 3, kProcessing = 4, kStopped = 5 };

struct PrinterStatus {
  std::string name;
  std::string info;      // the printer's description
  std::string location;
  PrinterState state = PrinterState::kIdle;
  bool accepting = true;
  bool isDefault = false;
  std::vector<std::string> reasons;  // printer-state-reasons keywords ("none" left out)
  std::string message;               // printer-state-message, the printer's own words
};

// IPP job-state.
enum class JobState {
  kPending = 3,
  kHeld = 4,
  kProcessing = 5,
  kStopped = 6,
  kCanceled = 7,
  kAborted = 8,
  kCompleted = 9,
};

struct JobStatus {
  JobState state = JobState::kPending;
  std::vector<std::string> reasons;  // job-state-reasons keywords
  std::string message;               // job-printer-state-message
};

// What the station makes of a job it handed over.
enum class JobVerdict {
  kWaiting,            // queued or printing on a working printer
  kWaitingForPrinter,  // held, or its printer has stopped: nothing comes out until it goes on
  kCompleted,          // the printer system has delivered every page to the printer
  kCancelled,
  kAborted,
};

// A stopped printer or one that refuses jobs gets none: the job would wait
// with numbers on its pages that no one knows when will come out.
bool CanTakeJobs(const PrinterStatus& printer);

// "待機中", "印刷中", "停止中" with the reasons, and "ジョブを受け付けていません".
std::string PrinterStateText(const PrinterStatus& printer);
// Why the printer takes no job now, with the printer's own message; empty when it does.
std::string WhyNoJobs(const PrinterStatus& printer);
// One reason keyword in words (its -error, -warning or -report suffix ignored);
// an unknown keyword stays as it is, an informational one gives "".
std::string ReasonText(const std::string& keyword);

JobVerdict JudgeJob(const JobStatus& job, const PrinterStatus& printer);
// Why the job ended or waits, from its reasons and the printer's words.
std::string JobReasonText(const JobStatus& job, const PrinterStatus& printer);

}  // namespace kalvora
