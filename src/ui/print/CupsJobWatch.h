#pragma once
// Follows a job the printer system has taken until its pages have gone to the
// printer: a small window shows how the job and the printer stand, and lets
// the teacher cancel the job or stop waiting.
#include <QString>
#include <string>

#include "core/print/PrinterStatus.h"

class QWidget;

namespace kalvora {

class CupsClient;

struct JobWatchOutcome {
  // kWaiting or kWaitingForPrinter when the teacher stopped waiting (or the
  // scheduler could no longer be asked); otherwise how the job ended.
  JobVerdict verdict = JobVerdict::kWaiting;
  std::string reason;  // the printer's and the job's own words
};

// Returns at once when the job has already ended.
JobWatchOutcome WatchCupsJob(CupsClient& cups, const std::string& printer, int jobId,
                             const QString& documentName, QWidget* parent);

}  // namespace kalvora
