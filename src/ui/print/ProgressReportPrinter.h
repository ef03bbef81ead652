#pragma once
// Prints a student's one-page progress report (成績の記録) through the
// station's print job: the print dialog onto a printer or, when the station
// names a list PDF folder, a new PDF file there, as the result lists do.
#include <QString>

#include "core/app/StationConfig.h"
#include "core/print/ProgressReportComposer.h"
#include "ui/print/PrintJob.h"

class QPainter;
class QWidget;

namespace kalvora {

// Draws the composed page with the chart in its place.
void PaintProgressReportPage(QPainter& painter, const ProgressReportPage& page,
                             const StudentProgress& progress, const CalendarDate& today);

class ProgressReportPrinter {
 public:
  explicit ProgressReportPrinter(const StationConfig& config, QWidget* dialogParent = nullptr);
  ~ProgressReportPrinter();

  // Asks for the printer (or opens the PDF file). False when the dialog was
  // cancelled (ErrorText empty) or printing cannot start (ErrorText says why).
  bool BeginDocument();
  bool PrintReport(const ProgressReportData& data, const StudentProgress& progress);
  bool EndDocument();

  const QString& ErrorText() const { return job_.ErrorText(); }
  const QString& OutputFile() const { return job_.OutputFile(); }

 private:
  PrintJob job_;
};

}  // namespace kalvora
