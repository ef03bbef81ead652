#pragma once
// Prints result lists: through the print dialog onto a printer, into a new PDF
// file when the station names a list PDF folder, or into the station's
// リストPDF folder when no printer is installed.
// Used by the results browser and the list screens alike.
#include <QString>
#include <memory>

#include "core/app/StationConfig.h"
#include "core/print/ResultListComposer.h"
#include "ui/print/PrintJob.h"

class QPainter;
class QWidget;

namespace kalvora {

class ShapedTexts;

// Draws one composed page of a result list, its texts shaped once for the whole list.
void PaintResultListPage(QPainter& painter, const ResultListGrid& grid, const ResultListPage& page,
                         ShapedTexts& texts);

class ResultListPrinter {
 public:
  // pdfStem: the start of the list's PDF file names.
  explicit ResultListPrinter(const StationConfig& config, QWidget* dialogParent = nullptr,
                             const QString& pdfStem = QStringLiteral("成績リスト_"));
  ~ResultListPrinter();

  // Asks for the printer (or opens the PDF file). False when the dialog was
  // cancelled (ErrorText empty) or printing cannot start (ErrorText says why).
  bool BeginDocument();
  // Composes the list for the printer's page and prints every page of it.
  bool PrintList(const ResultListDocument& document, const ResultListOptions& options = {});
  // One page of a list composed page by page (see ResultListPages).
  bool PrintPage(const ResultListGrid& style, const ResultListPage& page);
  bool EndDocument();
  // EndDocument for work off the screen's thread; FollowUp then tells the
  // teacher on the screen's thread.
  bool FinishDocument() { return job_.Finish(); }
  void FollowUp() { job_.FollowUp(); }
  bool ToPrinter() const { return job_.ToPrinter(); }
  // Before the first page: into a file of the list PDF folder instead of the printer.
  bool SwitchToPdfFile() { return job_.SwitchToPdfFile(); }
  // Drops the document: nothing printed, no PDF file left.
  void Abort() { job_.Abort(); }

  const QString& ErrorText() const { return job_.ErrorText(); }
  const QString& OutputFile() const { return job_.OutputFile(); }
  const PageMetrics& Page() const { return job_.Page(); }
  // Pages of the last list printed.
  int PagesPrinted() const { return job_.PagesPrinted(); }

 private:
  PrintJob job_;
  std::unique_ptr<ShapedTexts> texts_;
};

}  // namespace kalvora
