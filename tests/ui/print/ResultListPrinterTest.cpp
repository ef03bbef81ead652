/*
 * Tests the printing of result lists in two ways: it prints a list to a PDF and reads back the
 * page count and text, and it paints composed pages into images that must match a plain reference
 * drawing pixel for pixel. Both take their rows from one builder of sample lists. The PDF tests
 * work in a temporary data root and call begin, print and end in that order. The image test does
 * without the printer and carries one set of shaped texts from page to page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <memory>

#include "core/lists/ResultList.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"
#include "ui/app/FontSubstitution.h"
#include "ui/print/PagePainting.h"
#include "ui/print/PdfProbe.h"
#include "ui/print/ResultListPrinter.h"
#include "ui/print/ShapedTexts.h"

namespace kalvora {
namespace {

// Rows are numbered from 1 to lines and otherwise equal, so the number is the only text that shows
// on which page a row landed.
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
    // The folder name is relative and not ASCII, so the path check also covers joining it to the
    // data root.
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
  // The file is read only after EndDocument, and its page count is held against the printer's own.
  // The test stops here on a mismatch, because the text checks below need a third page.
  ASSERT_EQ(test::PdfPageCount(printer.OutputFile()), 3);
  test::KeepPdf(printer.OutputFile(), "result-list-120.pdf");
  const QString first = test::PdfPageText(printer.OutputFile(), 1);
  EXPECT_TRUE(first.contains("そろばん塾"));
  // Text read back from a PDF may have plain blanks in place of full-width ones, so either
  // spelling of the title passes.
  EXPECT_TRUE(first.contains("検定試験　資料　個人　成績リスト 2026年12月14日") ||
              first.contains("検定試験 資料 個人 成績リスト 2026年12月14日"));
  EXPECT_TRUE(first.contains("番号"));
  EXPECT_TRUE(first.contains("山田太郎"));
  EXPECT_TRUE(first.contains("2024. 5.10 14:05"));
  const QString last = test::PdfPageText(printer.OutputFile(), 3);
  EXPECT_TRUE(last.contains("120"));
  EXPECT_FALSE(last.contains(" 121"));
}

// Walks the size of the first image, so the second must be at least as large. Each comparison adds
// 0 or 1 to the count, which serves only the failure message.
int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

// The page as plain text drawing sets it: every text on its own, every frame on its own.
QImage PageDrawnTextByText(const ResultListGrid& grid, const ResultListPage& page, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, grid.penWidth, Qt::SolidLine));
  painter.setFont(PageFont(grid.face, grid.fontPixels));
  for (const ListFrame& f : page.frames)
    painter.drawRect(PageRect(f.left, f.top, f.right, f.bottom));
  for (const ListText& t : page.texts)
    DrawPageText(painter, PageRect(t.left, t.top, t.right, t.bottom), t.align, t.text);
  return image;
}

// The first call shapes the texts and leaves them with the caller. Later pages are painted from
// the same object, so a fault that comes from reusing it would show up from the second page on.
QImage PagePrinted(const ResultListGrid& grid, const ResultListPage& page, QSize size,
                   std::unique_ptr<ShapedTexts>& texts) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (!texts) texts = std::make_unique<ShapedTexts>(PageFont(grid.face, grid.fontPixels), &image);
  PaintResultListPage(painter, grid, page, *texts);
  return image;
}

// Texts shaped once, numbers and dates set glyph by glyph, and a page's texts
// and frames drawn together must look exactly as each text drawn on its own.
TEST(ResultListPageLook, PrintedPageEqualsTextByTextDrawing) {
  // Must run before either drawing asks for a font, so that both sides resolve the same one.
  InstallFontSubstitutions();
  ResultListDocument doc = List(70);
  const char* names[] = {"山田太郎", "佐々木　みどり", "ＡＢＣ　ｶﾀｶﾅ", "高橋"};
  const char* stamps[] = {"2024. 5.10 14:05", "2025/12/31 09:00", "1999- 1- 1  0:00"};
  const char* scores[] = {"100", "  7", "JP0", "-1"};
  // Names and scores repeat every four rows and stamps every three, so the mix repeats after
  // twelve. Row 5 gets the second name, the third stamp and the second score. Three rows in a row
  // share a student: rows 3 to 5 have student 1.
  for (size_t n = 0; n < doc.rows.size(); ++n) {
    ResultListRow& row = doc.rows[n];
    row.name = Utf8ToCp932(names[n % 4]);
    row.line.dateTime = stamps[n % 3];
    row.line.score = scores[n % 4];
    row.student = static_cast<int>(n / 3);
  }
  const QSize size(1240, 1754);  // A4 at 150 dpi
  PageMetrics metrics;
  metrics.width = size.width();
  metrics.height = size.height();
  const ResultListGrid grid = ComposeResultList(doc, metrics, {});
  // With a single page the reuse of shaped texts would go untested.
  ASSERT_GE(grid.pages.size(), 2u);
  std::unique_ptr<ShapedTexts> texts;
  for (size_t p = 0; p < grid.pages.size(); ++p) {
    SCOPED_TRACE(p);
    const QImage expected = PageDrawnTextByText(grid, grid.pages[p], size);
    const QImage printed = PagePrinted(grid, grid.pages[p], size, texts);
    EXPECT_TRUE(printed == expected) << "pixels differ: " << DifferingPixels(printed, expected);
  }
}

TEST_F(ResultListPrinterTest, UnwritablePdfFolderStartsNoDocument) {
  // A plain file holds the folder's name, so the folder cannot be created whatever rights the user
  // has.
  dir_.Write("blocked", "a file where the folder should be");
  config_.listPdfFolder = "blocked";
  ResultListPrinter printer(config_);
  EXPECT_FALSE(printer.BeginDocument());
  EXPECT_FALSE(printer.ErrorText().isEmpty());
  EXPECT_FALSE(printer.PrintList(List(1)));
}

}  // namespace
}  // namespace kalvora
