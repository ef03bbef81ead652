/*
 * Prints one certificate for the candidate on the result screen. The screen's data and the station
 * settings are gathered into a request, PrintResultCertificate applies the rule and runs the
 * printer, and the outcome is turned into a message here before it goes back to the caller.
 */
#include "ui/print/ResultScreenCertificate.h"

#include <QMessageBox>

#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/controls/StationMessage.h"
#include "ui/print/CertificatePrinter.h"

namespace kalvora {
namespace {

QString Text(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

}  // namespace

ResultScreenPrintOutcome PrintCertificateFromResultScreen(QWidget* parent, StationConfig& config,
                                                          const FrameSettings& settings,
                                                          const CandidateRecord& candidateCopy,
                                                          int setNumber,
                                                          const std::string& pendingPath,
                                                          const AppendLineFunction& appendLine) {
  ResultScreenPrintRequest request;
  request.candidate = candidateCopy;
  // The clock is read once, so year, month and day belong to the same moment even around midnight.
  LocalTime now = CurrentLocalTime();
  request.today = {now.year, now.month, now.day};
  request.gradeMode = config.gradeMode;
  request.setNumber = setNumber;
  request.lowestCertificateKyu = settings.printThreshold;
  request.pendingPath = pendingPath;

  CertificatePrinter printer(config, parent);
  ResultScreenPrintOutcome outcome = PrintResultCertificate(request, printer, appendLine);
  // A refusal is shown as information and takes precedence over a print error.
  if (outcome.refusal != CertificateRefusal::kNone) {
    ShowStationMessage(parent, Text(RefusalMessage(outcome.refusal)), Text(RefusalCaption()),
                       QMessageBox::Information);
  } else if (!outcome.printed && !printer.ErrorText().isEmpty()) {
    // Reached only when there is an error text; an unprinted certificate without one, as after a
    // cancelled dialog, passes without a message.
    ShowStationMessage(parent, printer.ErrorText(), QStringLiteral("印刷"), QMessageBox::Warning);
  }
  return outcome;
}

}  // namespace kalvora
