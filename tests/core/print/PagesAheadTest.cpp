// Pages composed ahead on their own thread come out as the list composes them
// one by one, and a print stopped halfway stops the composing too.
#include <gtest/gtest.h>

#include "core/print/PagesAhead.h"

namespace kalvora {
namespace {

const PageMetrics kA4{4760, 6774, 198, 282};

ResultListDocument Rows(int count) {
  ResultListDocument d;
  d.schoolName = "school";
  d.title = "title";
  for (int n = 0; n < count; ++n) {
    ResultListRow row;
    row.number = n + 1;
    row.name = "name" + std::to_string(n);
    // Seven rows in a row share a student: rows 0 to 6 give 0, row 7 gives 1.
    row.student = n / 7;
    d.rows.push_back(row);
  }
  return d;
}

// Flattens a page to one string of its number, row count and each text with its top, so that two
// runs can be compared as lists.
std::string Texts(const ResultListPage& page) {
  std::string all = std::to_string(page.number) + "/" + std::to_string(page.rows) + ":";
  for (const ListText& t : page.texts) all += t.text + "@" + std::to_string(t.top) + ",";
  return all;
}

TEST(PagesAhead, HandsOutTheSamePagesInOrder) {
  // No rows, one row, one exactly full page, and twenty full pages with three rows left over.
  for (const int rows : {0, 1, kResultRowsPerPage, 20 * kResultRowsPerPage + 3}) {
    SCOPED_TRACE(rows);
    const ResultListDocument d = Rows(rows);
    std::vector<std::string> serial;
    {
      ResultListPages pages(kA4, d.schoolName, d.title, {true});
      DocumentRows source(d);
      ResultListPage page;
      while (pages.Next(source, page)) serial.push_back(Texts(page));
    }
    std::vector<std::string> ahead;
    int lastPercent = 0;
    {
      ResultListPages pages(kA4, d.schoolName, d.title, {true});
      DocumentRows source(d);
      PagesAhead composed(pages, source);
      ResultListPage page;
      int percent = 0;
      while (composed.Next(page, percent)) {
        ahead.push_back(Texts(page));
        // The percentage may stand still between pages but not fall. It must end at 100 even
        // without rows, so an empty list still has to hand out a page.
        EXPECT_GE(percent, lastPercent);
        lastPercent = percent;
      }
      EXPECT_FALSE(composed.Next(page, percent)) << "stays at its end";
    }
    EXPECT_EQ(ahead, serial);
    EXPECT_EQ(lastPercent, 100);
  }
}

TEST(PagesAhead, StoppedHalfwayComposesNoFurther) {
  const ResultListDocument d = Rows(200 * kResultRowsPerPage);
  ResultListPages pages(kA4, d.schoolName, d.title);
  DocumentRows source(d);
  {
    // The composing thread reads the same source, so this scope must end before source.Percent()
    // is asked below.
    PagesAhead composed(pages, source);
    ResultListPage page;
    int percent = 0;
    ASSERT_TRUE(composed.Next(page, percent));
    EXPECT_EQ(page.number, 1);
  }
  EXPECT_LT(source.Percent(), 50) << "the thread stopped a few pages ahead";
}

}  // namespace
}  // namespace kalvora
