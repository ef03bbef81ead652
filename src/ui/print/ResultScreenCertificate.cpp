#include "ui/print/ResultScreenCertificate.h"

#include <QMessageBox>

#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/print/CertificatePrinter.h"

namespace kalvora {
namespace {

void ShowTopmost(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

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
  LocalTime now = CurrentLocalTime();
  request.today = {now.year, now.month, now.day};
  request.gradeMode = config.gradeMode;
  request.setNumber = setNumber;
  request.lowestCertificateKyu = settings.printThreshold;
  request.pendingPath = pendingPath;

  CertificatePrinter printer(config, parent);
  ResultScreenPrintOutcome outcome = PrintResultCertificate(request, printer, appendLine);
  if (outcome.refusal != CertificateRefusal::kNone) {
    ShowTopmost(parent, QMessageBox::Information, Text(RefusalCaption()),
                Text(RefusalMessage(outcome.refusal)));
  } else if (!outcome.printed && !printer.ErrorText().isEmpty()) {
    ShowTopmost(parent, QMessageBox::Warning, QStringLiteral("印刷"), printer.ErrorText());
  }
  return outcome;
}

}  // namespace kalvora
