/*
 * Sends one pass of result rows to the printer, a CSV file or both. RowsIntoCsv stands between the
 * row source and its reader and writes each row to the CSV file as it is pulled, so the page
 * composer fills the file without knowing of it. The file counts only once it is committed, and a
 * cancel discards it. Progress has to end before a message box opens, because it swallows the
 * input of the whole application.
 */
#include "ui/lists/ListOutput.h"

#include <QMessageBox>

#include "core/lists/ResultCsv.h"
#include "core/platform/FileSystem.h"
#include "ui/app/StationContext.h"
#include "ui/controls/StationMessage.h"
#include "ui/lists/OutputProgress.h"
#include "ui/print/ResultListPrinter.h"

namespace kalvora {
namespace {

// Hands the rows on and writes each into the CSV file on the way.
class RowsIntoCsv : public ResultRowSource {
 public:
  RowsIntoCsv(ResultRowSource& rows, ResultCsvFile& csv, bool csvOpen)
      : rows_(rows), csv_(csv), written_(csvOpen) {}
  bool Next(ResultListRow& row) override {
    if (!rows_.Next(row)) return false;
    // After one failed line, or a file that did not open, nothing more is added, but the rows are
    // still handed on so that printing continues.
    written_ = written_ && csv_.Add(row);
    return true;
  }
  int Percent() const override { return rows_.Percent(); }
  bool Written() const { return written_; }

 private:
  // Both are references, so the source and the CSV file must outlive this object.
  ResultRowSource& rows_;
  ResultCsvFile& csv_;
  bool written_;
};

// The rows left, into the CSV file only; false when the teacher cancelled.
bool Drain(RowsIntoCsv& rows, OutputProgress& progress) {
  ResultListRow row;
  while (rows.Next(row)) {
    if (!progress.Step(rows.Percent())) return false;
  }
  return true;
}

void TellCsvNotWritten(QWidget* parent, const std::string& csvPath, const QString& caption) {
  ShowStationMessage(
      parent,
      QStringLiteral("CSVファイルを書き込めませんでした。\n") + QString::fromStdString(csvPath),
      caption, QMessageBox::Warning);
}

}  // namespace

// An empty data folder in the configuration counts the same as no configuration.
std::string ListOutputPath(const StationContext& context, const std::string& fileName) {
  std::string folder = context.config ? context.config->dataRoot : std::string();
  if (folder.empty()) folder = fs::CurrentDirectory();
  return fs::Join(folder, fileName);
}

void PrintListThenCsv(QWidget* parent, const StationContext& context, const ListHeadings& headings,
                      ResultRowSource& rows, const ResultListOptions& options,
                      const std::string& csvPath, OutputProgress& progress) {
  if (!context.config) return;
  const QString caption = QStringLiteral("印刷");
  ResultListPrinter printer(*context.config, parent);
  if (!printer.BeginDocument()) {
    // An empty error text means the teacher closed the print dialog, which needs no box.
    if (!printer.ErrorText().isEmpty())
      ShowStationMessage(parent, printer.ErrorText(), caption, QMessageBox::Warning);
    return;
  }
  // Begun only once the document is open: from here keys and clicks are swallowed, and a dialog
  // could not be answered.
  progress.Begin();
  ResultCsvFile csv;
  RowsIntoCsv tee(rows, csv, csv.Open(csvPath, headings.schoolName, headings.csvTitle));
  ResultListPages pages(printer.Page(), headings.schoolName, headings.printTitle, options);
  ResultListPage page;
  bool printed = true;
  bool cancelled = false;
  // The composer pulls as many rows through the tee as a page takes, so their CSV lines are
  // written before the page is printed. A cancel noticed after the last page still cancels the
  // whole output.
  while (!cancelled && pages.Next(tee, page)) {
    if (!printer.PrintPage(pages.Style(), page)) {
      printed = false;
      // The printer gave up; the CSV file is still written, as after a whole print.
      cancelled = !Drain(tee, progress);
      break;
    }
    cancelled = !progress.Step(tee.Percent());
  }
  if (cancelled) {
    printer.Abort();
    csv.Discard();
    progress.End();
    return;
  }
  // EndDocument stands first so that it is called even when a page has already failed; the other
  // way round it would be skipped.
  printed = printer.EndDocument() && printed;
  // Committed only when every row went in, so a partly written list is not put in place as the CSV
  // file.
  const bool written = tee.Written() && csv.Commit();
  progress.End();
  if (!printed) {
    QString text = printer.ErrorText().isEmpty() ? QStringLiteral("印刷できませんでした。")
                                                 : printer.ErrorText();
    // The CSV file holds the same list: a list that did not print still has it.
    if (written)
      text += QStringLiteral("\n\nCSVファイルは書き出しました。\n") + QString::fromStdString(csvPath);
    ShowStationMessage(parent, text, caption, QMessageBox::Warning);
  }
  if (!written) TellCsvNotWritten(parent, csvPath, caption);
}

std::optional<std::string> WriteCsvShowing(const std::string& path, const std::string& schoolName,
                                           const std::string& title, ResultRowSource& rows,
                                           OutputProgress& progress) {
  progress.Begin();
  ResultCsvFile csv;
  RowsIntoCsv tee(rows, csv, csv.Open(path, schoolName, title));
  const bool finished = Drain(tee, progress);
  progress.End();
  if (!finished) {
    csv.Discard();
    return std::nullopt;
  }
  // An empty string covers a failed open, a failed line and a failed commit alike.
  return tee.Written() && csv.Commit() ? path : std::string();
}

}  // namespace kalvora
