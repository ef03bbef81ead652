#pragma once
// Prints result lists: through the print dialog onto a printer, or, when the
// station names a list PDF folder, into a new PDF file there without a dialog.
// Used by the results browser and the list screens alike.
#include <QString>
#include <memory>

#include "core/app/StationConfig.h"
#include "core/print/ResultListComposer.h"

class QPainter;
class QPrinter;
class QWidget;

namespace kalvora {

// Draws one composed page of a result list.
void PaintResultListPage(QPainter& painter, const ResultListGrid& grid, const ResultListPage& page);

class ResultListPrinter {
 public:
  explicit ResultListPrinter(const StationConfig& config, QWidget* dialogParent = nullptr);
  ~ResultListPrinter();

  // Asks for the printer (or opens the PDF file). False when the dialog was
  // cancelled (ErrorText empty) or printing cannot start (ErrorText says why).
  bool BeginDocument();
  // Composes the list for the printer's page and prints every page of it.
  bool PrintList(const ResultListDocument& document, const ResultListOptions& options = {});
  bool EndDocument();

  const QString& ErrorText() const { return errorText_; }
  const QString& OutputFile() const { return outputFile_; }
  const PageMetrics& Page() const { return page_; }
  // Pages of the last list printed.
  int PagesPrinted() const { return pagesPrinted_; }

 private:
  bool AskForPrinter();
  bool SetUpPdfFile();

  const StationConfig& config_;
  QWidget* dialogParent_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  PageMetrics page_;
  int pagesPrinted_ = 0;
  QString errorText_;
  QString outputFile_;
};

}  // namespace kalvora
