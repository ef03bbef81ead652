/*
 * Prints progress reports, one page for each PrintReport call, with PrintJob deciding where the
 * document goes. PrintReport composes the page from the metrics of the running job, so
 * BeginDocument must have succeeded first. The page painter itself needs only a QPainter and a
 * composed page.
 */
#include "ui/print/ProgressReportPrinter.h"

#include <QPainter>
#include <QPen>

#include "ui/app/FontSubstitution.h"
#include "ui/lists/ProgressChartPainter.h"
#include "ui/print/PagePainting.h"

namespace kalvora {

void PaintProgressReportPage(QPainter& painter, const ProgressReportPage& page,
                             const StudentProgress& progress, const CalendarDate& today) {
  const ListFrame& chart = page.chart;
  // The chart is drawn before save(), so the pen and brush set below for the frames do not reach
  // it.
  PaintProgressChart(painter, QRectF(PageRect(chart.left, chart.top, chart.right, chart.bottom)),
                     progress, today, kPaperTextPoints);
  painter.save();
  painter.setPen(QPen(Qt::black, page.penWidth, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  DrawPageFrames(painter, page.frames);
  for (const ReportText& t : page.texts) {
    painter.setFont(PageFont(t.title ? page.titleFace : page.face, t.pixels));
    DrawPageText(painter, PageRect(t.left, t.top, t.right, t.bottom), t.align, t.text);
  }
  painter.restore();
}

ProgressReportPrinter::ProgressReportPrinter(const StationConfig& config, QWidget* dialogParent)
    : job_(config, ProgressReportJobKind(config), dialogParent) {
  InstallFontSubstitutions();  // the report's faces are Windows faces
}

ProgressReportPrinter::~ProgressReportPrinter() = default;

bool ProgressReportPrinter::BeginDocument() {
  return job_.Begin();
}

bool ProgressReportPrinter::PrintReport(const ProgressReportData& data,
                                        const StudentProgress& progress) {
  // Without a page from the job nothing is composed or drawn, and the caller gets false.
  if (!job_.Running() || !job_.StartPage()) return false;
  PaintProgressReportPage(job_.Painter(), ComposeProgressReport(data, progress, job_.Page()),
                          progress, data.printedOn);
  return true;
}

bool ProgressReportPrinter::EndDocument() {
  // The report kind keeps the lists' follow-up, so a successful end may also show the job watch or
  // a message box.
  return job_.End();
}

}  // namespace kalvora

