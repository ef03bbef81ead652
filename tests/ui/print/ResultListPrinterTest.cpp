/*
 * Prints a list of numbered rows to PDF through a ResultListPrinter and reads the pages back as
 * text. The fixture gives the printer a temporary data root and a list folder below it, and List()
 * builds the document. A print goes through BeginDocument, PrintList and EndDocument in that
 * order, and the file is read only after the last of them. Where no document could be started,
 * PrintList must refuse.
 */
#include "ui/print/ResultListPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "core/lists/ResultList.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"
#include "ui/print/PdfProbe.h"

namespace kalvora {
namespace {

// The rows differ only in their number, which runs from 1 to lines, so a number read back from a
// page tells which row landed there.
ResultListDocument List(int lines) {
  ResultListDocument doc;
  doc.schoolName = Utf8ToCp932("そろばん塾");
  doc.title = DatedListTitle(PersonalListTitleBase(), {2026, 12, 14});
  for (int n = 1; n <= lines; ++n) {
    ResultListRow row;
    row.number = n;
    row.name = Utf8ToCp932("山田太郎");
    row.birthDate = "2016. 4. 1";
    row.line = {"2024. 5.10 14:05", Utf8ToCp932("１５級"), "80", store_text::kPass,
                store_text::kFullWidthBlank};
    doc.rows.push_back(row);
  }
  return doc;
}

class ResultListPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.dataRoot = dir_.path();
    config_.listPdfFolder = "リストPDF";
  }
  test::TempDir dir_;
  StationConfig config_;
};

TEST_F(ResultListPrinterTest, StationWithoutPrinterGetsItsListAsPdf) {
  ResultListPrinter printer(config_);
  ASSERT_TRUE(printer.BeginDocument()) << printer.ErrorText().toStdString();
  EXPECT_TRUE(printer.OutputFile().startsWith(QString::fromStdString(dir_.path()) + "/リストPDF/"));
  ASSERT_TRUE(printer.PrintList(List(120)));
  ASSERT_TRUE(printer.EndDocument());
  EXPECT_EQ(printer.PagesPrinted(), 3);
  ASSERT_EQ(test::PdfPageCount(printer.OutputFile()), 3);
  test::KeepPdf(printer.OutputFile(), "result-list-120.pdf");
  const QString first = test::PdfPageText(printer.OutputFile(), 1);
  EXPECT_TRUE(first.contains("そろばん塾"));
  // The text extraction may return the title's full-width blanks as plain ones, so either form
  // counts.
  EXPECT_TRUE(first.contains("検定試験　資料　個人　成績リスト 2026年12月14日") ||
              first.contains("検定試験 資料 個人 成績リスト 2026年12月14日"));
  EXPECT_TRUE(first.contains("番号"));
  EXPECT_TRUE(first.contains("山田太郎"));
  EXPECT_TRUE(first.contains("2024. 5.10 14:05"));
  const QString last = test::PdfPageText(printer.OutputFile(), 3);
  EXPECT_TRUE(last.contains("120"));
  EXPECT_FALSE(last.contains(" 121"));
}

TEST_F(ResultListPrinterTest, UnwritablePdfFolderStartsNoDocument) {
  // A plain file takes the folder's name, so the folder cannot be created.
  dir_.Write("blocked", "a file where the folder should be");
  config_.listPdfFolder = "blocked";
  ResultListPrinter printer(config_);
  EXPECT_FALSE(printer.BeginDocument());
  EXPECT_FALSE(printer.ErrorText().isEmpty());
  EXPECT_FALSE(printer.PrintList(List(1)));
}

}  // namespace
}  // namespace kalvora
