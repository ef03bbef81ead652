/*
 * Checks how a result list is laid out as pages of framed cells and positioned texts. Two tests
 * compare a text dump of the whole grid with stored golden files. The others build long lists with
 * Lines and check page breaks, coordinates and the blanking of repeated students. They pick cells
 * by position in each page's texts, which relies on a fixed order: two texts, eight headings,
 * eight texts per result row, and the page number last.
 */
#include "core/print/ResultListComposer.h"

#include <gtest/gtest.h>

#include "core/lists/ResultListSamples.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

// W = 2480, H = 3240: column unit 25, row height 60, inset 10.
constexpr PageMetrics kPage{2716, 3476, 0, 0};
// The page is 236 pixels larger than the content area in both directions, which leaves a margin of
// 118 on each side; that 118 is the origin of the coordinates expected below.
constexpr int kRow = 60, kInset = 10, kUnit = 25;

// Writes every frame and text in the order the composer produced them, so a change of order alone
// also breaks a golden file. Texts are converted to UTF-8 to keep those files readable.
std::string Describe(const ResultListGrid& grid) {
  std::string out = StringPrintf("face %s font %d pen %d\n", Cp932ToUtf8(grid.face).c_str(),
                                 grid.fontPixels, grid.penWidth);
  // Indexed by the numeric value of ListTextAlign, so the names must stay in the order of its
  // enumerators.
  static const char* kAlign[] = {"left", "centre", "right"};
  for (const ResultListPage& page : grid.pages) {
    out += StringPrintf("page %d rows %d\n", page.number, page.rows);
    for (const ListFrame& f : page.frames)
      out += StringPrintf("  frame %d %d %d %d\n", f.left, f.top, f.right, f.bottom);
    for (const ListText& t : page.texts)
      out += StringPrintf("  text %s %d %d %d %d [%s]\n", kAlign[static_cast<int>(t.align)],
                          t.left, t.top, t.right, t.bottom, Cp932ToUtf8(t.text).c_str());
  }
  return out;
}

// Keeps the sample document's other fields and replaces its rows with count rows numbered from 1.
// They differ only in that number.
ResultListDocument Lines(int count) {
  ResultListDocument doc = test::SmallBookList();
  doc.rows.clear();
  for (int n = 1; n <= count; ++n)
    doc.rows.push_back(test::SampleRow(n, "2024. 5.10 14:05", "１５級", "80", true, false));
  return doc;
}

TEST(ResultListComposer, EmptySchoolGivesOnePageWithHeadingsAndPageNumber) {
  test::ExpectGolden("empty-school-grid.txt", Describe(ComposeResultList(test::EmptySchoolList(), kPage)));
}

TEST(ResultListComposer, SmallBookGrid) {
  test::ExpectGolden("small-book-grid.txt", Describe(ComposeResultList(test::SmallBookList(), kPage)));
}

// A full page ends at 118 + 53 * 60 = 3298, which leaves one row height of the content area for
// the page number. On the third page the 20 rows end at 118 + 23 * 60 = 1498, and the number moves
// up with them to 1508.
TEST(ResultListComposer, HundredTwentyLinesGiveFiftyFiftyTwentyWithNumbersUnderTheLastRow) {
  const ResultListGrid grid = ComposeResultList(Lines(120), kPage);
  ASSERT_EQ(grid.pages.size(), 3u);
  const int expectedRows[] = {50, 50, 20};
  for (int p = 0; p < 3; ++p) {
    const ResultListPage& page = grid.pages[p];
    SCOPED_TRACE(p);
    EXPECT_EQ(page.number, p + 1);
    EXPECT_EQ(page.rows, expectedRows[p]);
    // 8 framed cells in the header row and in every result row.
    EXPECT_EQ(page.frames.size(), 8u * (1 + expectedRows[p]));
    // Holds only while the cells of the last row are the last frames added to the page.
    const int lastRowBottom = page.frames.back().bottom;
    EXPECT_EQ(lastRowBottom, 118 + (3 + expectedRows[p]) * kRow);
    const ListText& number = page.texts.back();
    EXPECT_EQ(Cp932ToUtf8(number.text), std::to_string(p + 1));
    EXPECT_EQ(number.top, lastRowBottom + kInset) << "directly under the last row";
    EXPECT_EQ(number.left, 118);
    EXPECT_EQ(number.right, 118 + 2480);
    EXPECT_EQ(number.align, ListTextAlign::kCentre);
    // The first result row of the page carries the page's first line number.
    const ListText& firstNumber = page.texts[2 + 8];
    EXPECT_EQ(firstNumber.text, StringPrintf("%6d", p * 50 + 1));
    EXPECT_EQ(firstNumber.top, 118 + 3 * kRow + kInset);
  }
  EXPECT_EQ(grid.fontPixels, 2 * kUnit);
}

TEST(ResultListComposer, RepeatedStudentCellsAreBlankExceptOnAPagesFirstRow) {
  ResultListDocument doc = Lines(52);  // all rows of one student: 50 on page 1, 2 on page 2
  // The rows all carry the same name, so a name that reappears at row index 2 shows that the
  // student field decides and not the text.
  doc.rows[1].student = 0;
  doc.rows[2].student = 7;  // another student starts at row 3
  for (size_t n = 3; n < doc.rows.size(); ++n) doc.rows[n].student = 7;
  // The row counts from 0 within the page, and the added 1 steps over the headings. Column 1 is
  // the name and column 2 the birth date. The index works for blanked cells too, because they hold
  // a single space instead of being dropped.
  auto nameOf = [](const ResultListPage& page, int row) {
    return page.texts[2 + 8 * (1 + row) + 1].text;
  };
  auto birthOf = [](const ResultListPage& page, int row) {
    return page.texts[2 + 8 * (1 + row) + 2].text;
  };
  const ResultListGrid plain = ComposeResultList(doc, kPage);
  EXPECT_EQ(nameOf(plain.pages[0], 1), doc.rows[1].name) << "off by default";

  const ResultListGrid grid = ComposeResultList(doc, kPage, {.blankRepeatedStudent = true});
  const std::string name = doc.rows[0].name;
  // Row index 2 is shown because the student changes there. Row 0 of page 2 continues the same
  // student but is shown again, so that each page can be read by itself; the row after it is blank
  // once more.
  struct Case {
    int page, row;
    bool shown;
  } cases[] = {{0, 0, true}, {0, 1, false}, {0, 2, true}, {0, 3, false},
               {0, 49, false}, {1, 0, true}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " row " << c.row);
    EXPECT_EQ(nameOf(grid.pages[c.page], c.row), c.shown ? name : " ");
    EXPECT_EQ(birthOf(grid.pages[c.page], c.row), c.shown ? "2016. 4. 1" : " ");
  }
}

}  // namespace
}  // namespace kalvora
