#pragma once
// The result screen's print button ("印刷(Enter)") when certificates are
// printed at once: the certificate rule with its notice, the print dialog (or
// the PDF folder), one certificate, and the "済" line of the pending result.
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/app/FrameSettings.h"
#include "core/app/StationConfig.h"
#include "core/print/ResultScreenPrint.h"

class QWidget;

namespace kalvora {

// candidateCopy: the screen's copy of the frame's record (the grade sat);
// setNumber: the problem set in force; pendingPath: the screen's pending result
// file (empty when it could not be written); appendLine: RecordStore::AppendLine.
// Shows the refusal notice or a failure message itself. The screen adds one to
// its print count when the outcome says `attempted`.
ResultScreenPrintOutcome PrintCertificateFromResultScreen(QWidget* parent, StationConfig& config,
                                                          const FrameSettings& settings,
                                                          const CandidateRecord& candidateCopy,
                                                          int setNumber,
                                                          const std::string& pendingPath,
                                                          const AppendLineFunction& appendLine);

}  // namespace kalvora
