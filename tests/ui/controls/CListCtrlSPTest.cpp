/*
 * Checks text shortening by font measurements and the list control by pixels of its viewport. The
 * fixture builds two rows and two columns of 100 pixels in a list 400 pixels wide, so there is
 * empty space right of the columns. It fixes the palette and the text background, since the tests
 * compare exact colours. The tests then change focus, grid lines or column width and grab the
 * viewport again.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "ui/app/FontSubstitution.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/controls/TextShortening.h"

namespace kalvora {
namespace {

TEST(TextShortening, LongestPrefixThatFitsWithDots) {
  QFont font("IPAGothic");
  font.setPixelSize(14);
  QFontMetrics fm(font);
  const QString text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int indent = 12;
  const int available = 60;
  ASSERT_GT(fm.horizontalAdvance(text), 100);

  const QString shown = ShortenTextToFit(text, available, indent, fm);
  ASSERT_TRUE(shown.endsWith("..."));
  const QString prefix = shown.chopped(3);
  ASSERT_TRUE(text.startsWith(prefix));
  // The dots are measured with a trailing null character, and its advance counts against the width
  // too.
  const int dots = fm.horizontalAdvance(QString("...") + QChar(0));
  EXPECT_LE(fm.horizontalAdvance(prefix) + indent + dots, available);
  // One more character must overflow, which proves that the prefix is the longest that fits and
  // not merely short enough.
  const QString longer = text.left(prefix.size() + 1);
  EXPECT_GT(fm.horizontalAdvance(longer) + indent + dots, available);

  EXPECT_EQ(ShortenTextToFit("AB", available, indent, fm), "AB");
  // Never below one character, even when nothing fits.
  EXPECT_EQ(ShortenTextToFit(text, 5, indent, fm), "A...");
}

class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first so that the list is laid out and drawn with the substituted fonts.
    InstallFontSubstitutions();
    list.resize(400, 200);
    list.setColumnCount(2);
    list.setHeaderLabels({"name", "score"});
    list.headerItem()->setTextAlignment(1, Qt::AlignRight);
    list.setColumnWidth(0, 100);
    list.setColumnWidth(1, 100);
    for (const char* score : {"80", "100"}) {
      list.addTopLevelItem(new QTreeWidgetItem(QStringList{"student", score}));
    }
    QPalette pal = list.palette();
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::Base, Qt::white);
    list.setPalette(pal);
    list.SetTextBackgroundColor(Qt::white);
    list.show();
  }

  QImage Viewport() { return list.viewport()->grab().toImage(); }
  int RowY(int row) { return list.visualItemRect(list.topLevelItem(row)).center().y(); }

  CListCtrlSP list;
};

TEST_F(ListFixture, SelectedRowIsHighlightedToTheRightEdge) {
  // Without an active window the list cannot get focus, and an unfocused list hides its selection
  // by default.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  list.setFocus();
  list.setCurrentItem(list.topLevelItem(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.hasFocus(); }));
  const QImage img = Viewport();
  const int rightEdge = list.viewport()->width() - 2;
  EXPECT_EQ(img.pixelColor(rightEdge, RowY(1)), QColor(0, 0, 128));
  EXPECT_EQ(img.pixelColor(rightEdge, RowY(0)), QColor(Qt::white));
  EXPECT_GT(rightEdge, 200);  // beyond the columns
}

TEST_F(ListFixture, GridLinesSeparateRowsAndColumnsWhenAsked) {
  const QRect row = list.visualItemRect(list.topLevelItem(0));
  // Last pixel of the first column: 0 + 100 - 1 = 99 when the view is not scrolled.
  const int columnEdge = list.columnViewportPosition(0) + list.columnWidth(0) - 1;
  EXPECT_EQ(Viewport().pixelColor(columnEdge, RowY(0)), QColor(Qt::white)) << "off by default";
  list.SetGridLines(true);
  const QImage img = Viewport();
  EXPECT_EQ(img.pixelColor(columnEdge, RowY(0)), CListCtrlSP::kGridColour);
  // x 150 lies inside the second column, away from the vertical line, so the grid colour here
  // comes from the row line.
  EXPECT_EQ(img.pixelColor(150, row.bottom()), CListCtrlSP::kGridColour);
  EXPECT_EQ(img.pixelColor(columnEdge - 3, RowY(0)), QColor(Qt::white));
}

TEST_F(ListFixture, SelectionIsHiddenWithoutFocusUnlessAlwaysShown) {
  list.setCurrentItem(list.topLevelItem(1));
  list.clearFocus();
  const int x = list.viewport()->width() - 2;
  EXPECT_EQ(Viewport().pixelColor(x, RowY(1)), QColor(Qt::white));
  list.SetShowSelectionAlways(true);
  EXPECT_EQ(Viewport().pixelColor(x, RowY(1)), QColor(0, 0, 128));
}

// Leftmost dark pixel of a row inside the x range, -1 when none.
int FirstInk(const QImage& img, int y, int from, int to) {
  for (int x = from; x < to; ++x) {
    // Looks four pixels above and below the given y, so that a glyph with a gap at its middle is
    // still found.
    for (int dy = -4; dy <= 4; ++dy) {
      if (img.pixelColor(x, y + dy).lightness() < 128) return x;
    }
  }
  return -1;
}

TEST_F(ListFixture, FittingTextFollowsColumnAlignment) {
  const QImage img = Viewport();
  const int cellLeft = list.header()->sectionViewportPosition(1);
  const int ink = FirstInk(img, RowY(0), cellLeft, cellLeft + 100);
  ASSERT_GE(ink, 0);
  EXPECT_GT(ink, cellLeft + 50);  // "80" sits at the right of its column
  list.setColumnWidth(1, 20);     // too narrow: shortened and left-aligned
  const QImage narrow = Viewport();
  // Row 1 is used because it holds the longer text, "100".
  EXPECT_LE(FirstInk(narrow, RowY(1), cellLeft, cellLeft + 20), cellLeft + 8);
}

}  // namespace
}  // namespace kalvora
