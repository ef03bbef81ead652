#include "ui/lists/ListOutput.h"

#include <QLocale>
#include <QMessageBox>

#include "core/lists/ResultCsv.h"
#include "core/lists/ResultSheetThread.h"
#include "core/platform/FileSystem.h"
#include "core/print/PagesAhead.h"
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
// The CSV file takes the first fifth of the bar when pages follow it.
bool Drain(RowsIntoCsv& rows, OutputProgress& progress, int share = 100) {
  ResultListRow row;
  while (rows.Next(row)) {
    if (!progress.Step(rows.Percent() * share / 100)) return false;
  }
  return true;
}

constexpr int kCsvShare = 20;
const QString kCaption = QStringLiteral("印刷");

// The list's PDF files are named after its CSV file: 全員成績リスト.csv, 全員成績リスト_<time>.pdf.
QString PdfStemOf(const std::string& csvPath) {
  QString name = QString::fromStdString(csvPath);
  name = name.mid(name.lastIndexOf('/') + 1);
  if (name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) name.chop(4);
  return name + '_';
}

int CountPages(ResultListPages pages, ResultRowSource& rows, const OutputProgress& progress) {
  ResultListPage page;
  int count = 0;
  while (!progress.Cancelled() && pages.Next(rows, page)) ++count;
  return count;
}

// What became of a list printed off the screen's thread.
struct ListRun {
  bool cancelled = false;
  bool written = false;
  bool printed = true;
};

// The list's pages, after its CSV file.
void PrintPages(ResultListPrinter& printer, QWidget* parent, const ListHeadings& headings,
                const RowSourceMaker& rows, const ResultListOptions& options,
                OutputProgress& progress, ListRun& run) {
  if (printer.ToPrinter()) {
    std::unique_ptr<ResultRowSource> counted = rows();
    const int pages = CountPages(
        ResultListPages(printer.Page(), headings.schoolName, headings.printTitle, options),
        *counted, progress);
    if (progress.Cancelled()) {
      printer.Abort();
      run.cancelled = true;
      return;
    }
    bool toPrinter = true;
    if (pages > kPagesAskedBeforePrinting) {
      progress.OnScreenThread([&] {
        toPrinter =
            AskStationRetry(parent, PrintLongListQuestion(pages), kCaption, QMessageBox::Question,
                            QStringLiteral("印刷する"), QStringLiteral("PDFファイルに保存"));
      });
    }
    if (!toPrinter && !printer.SwitchToPdfFile()) {
      run.printed = false;
      return;
    }
  }

  std::unique_ptr<ResultRowSource> pageRows = rows();
  ResultListPages pages(printer.Page(), headings.schoolName, headings.printTitle, options);
  const ResultListGrid style = pages.Style();
  PagesAhead ahead(pages, *pageRows);
  ResultListPage page;
  int percent = 0;
  while (ahead.Next(page, percent)) {
    if (!printer.PrintPage(style, page)) {
      run.printed = false;
      break;
    }
    if (!progress.Step(kCsvShare + percent * (100 - kCsvShare) / 100)) {
      printer.Abort();
      run.cancelled = true;
      return;
    }
  }
  run.printed = printer.FinishDocument() && run.printed;
}

void TellCsvNotWritten(QWidget* parent, const std::string& csvPath) {
  ShowStationMessage(
      parent,
      QStringLiteral("CSVファイルを書き込めませんでした。\n") + QString::fromStdString(csvPath),
      kCaption, QMessageBox::Warning);
}

}  // namespace

// An empty data folder in the configuration counts the same as no configuration.
std::string ListOutputPath(const StationContext& context, const std::string& fileName) {
  std::string folder = context.config ? context.config->dataRoot : std::string();
  if (folder.empty()) folder = fs::CurrentDirectory();
  return fs::Join(folder, fileName);
}

QString PrintLongListQuestion(int pages) {
  return QStringLiteral("成績リストは %1 ページあります。印刷しますか？")
      .arg(QLocale(QLocale::English).toString(pages));
}

void PrintListThenCsv(QWidget* parent, const StationContext& context, const ListHeadings& headings,
                      const RowSourceMaker& rows, const ResultListOptions& options,
                      const std::string& csvPath, OutputProgress& progress) {
  if (!context.config) return;
  ResultListPrinter printer(*context.config, parent, PdfStemOf(csvPath));
  if (!printer.BeginDocument()) {
    if (!printer.ErrorText().isEmpty())
      ShowStationMessage(parent, printer.ErrorText(), kCaption, QMessageBox::Warning);
    return;
  }
  ListRun run;
  progress.Run([&] {
    // The CSV file first, finished and in place before the long print starts;
    // its workbook beside it is written meanwhile, from rows of its own.
    ResultSheetThread sheet(rows(), csvPath, headings.schoolName, headings.csvTitle);
    std::unique_ptr<ResultRowSource> csvRows = rows();
    ResultCsvFile csv(ResultCsvFile::Workbook::kApart);
    RowsIntoCsv tee(*csvRows, csv, csv.Open(csvPath, headings.schoolName, headings.csvTitle));
    if (!Drain(tee, progress, kCsvShare)) {
      csv.Discard();
      sheet.Drop();
      printer.Abort();
      run.cancelled = true;
      return;
    }
    const bool csvWritten = tee.Written() && csv.Commit();
    if (csvWritten) {
      sheet.Keep();
    } else {
      sheet.Drop();
    }
    // A list cancelled or failed from here on keeps its CSV file and workbook.
    PrintPages(printer, parent, headings, rows, options, progress, run);
    run.written = sheet.Wait() && csvWritten;
  });
  // What the teacher is told opens now, on the screen's thread, after the work.
  if (run.cancelled) return;
  if (run.printed) {
    printer.FollowUp();
  } else {
    QString text = printer.ErrorText().isEmpty() ? QStringLiteral("印刷できませんでした。")
                                                 : printer.ErrorText();
    // The CSV file holds the same list: a list that did not print still has it.
    if (run.written)
      text +=
          QStringLiteral("\n\nCSVファイルは書き出しました。\n") + QString::fromStdString(csvPath);
    ShowStationMessage(parent, text, kCaption, QMessageBox::Warning);
  }
  if (!run.written) TellCsvNotWritten(parent, csvPath);
}

std::optional<std::string> WriteCsvShowing(const std::string& path, const std::string& schoolName,
                                           const std::string& title, ResultRowSource& rows,
                                           OutputProgress& progress) {
  std::optional<std::string> outcome;
  progress.Run([&] {
    ResultCsvFile csv;
    RowsIntoCsv tee(rows, csv, csv.Open(path, schoolName, title));
    if (!Drain(tee, progress)) {
      csv.Discard();
      return;
    }
    outcome = tee.Written() && csv.Commit() ? path : std::string();
  });
  return outcome;
}

}  // namespace kalvora
