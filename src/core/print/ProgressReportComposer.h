#pragma once
// The one-page progress report (成績の記録) for parents: the school, the
// student, the current challenge grade, the place of the chart and the table
// of passed grades with their dates. Composed in the printer's device units;
// ui/print draws the texts and frames and paints the chart into its place.
#include <string>
#include <vector>

#include "core/print/CertificatePage.h"
#include "core/print/ResultListComposer.h"
#include "core/progress/StudentProgress.h"

namespace kalvora {

struct ReportText {
  std::string text;  // CP932, one line, not clipped
  int left = 0, top = 0, right = 0, bottom = 0;
  ListTextAlign align = ListTextAlign::kLeft;
  int pixels = 0;      // character cell height
  bool title = false;  // the title face instead of the body face
};

struct ProgressReportPage {
  std::string face;       // CP932: ＭＳ ゴシック
  std::string titleFace;  // CP932: ＭＳ 明朝
  int penWidth = 1;
  std::vector<ReportText> texts;
  std::vector<ListFrame> frames;
  ListFrame chart;         // where the chart is painted
  int omittedPasses = 0;   // the oldest passes that the table had no room for
};

struct ProgressReportData {
  std::string schoolName;  // CP932
  std::string studentName;
  std::string birthDate;  // "%4d.%2d.%2d"
  CalendarDate printedOn;
};

// A portrait page of page.width × page.height pixels (A4 on the station).
ProgressReportPage ComposeProgressReport(const ProgressReportData& data,
                                         const StudentProgress& progress, const PageMetrics& page);

// Rows the table of passed grades holds on such a page.
int ReportPassCapacity(const PageMetrics& page);

}  // namespace kalvora
