// The one-page progress report composed for an A4 page: what it says and that
// everything stays on the page, clear of the chart.
#include "core/print/ProgressReportComposer.h"

#include <gtest/gtest.h>

#include "../progress/ProgressBooks.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

constexpr PageMetrics kA4At600Dpi{4961, 7016, 210, 297};
constexpr PageMetrics kA4WithMargins{4760, 6814, 201, 288};

ProgressReportData Data() {
  return {Utf8ToCp932("そろばん塾"), Utf8ToCp932("山田 花子"), "2016. 4. 1", {2024, 6, 1}};
}

std::vector<std::string> Texts(const ProgressReportPage& page) {
  std::vector<std::string> texts;
  // Back to UTF-8, so that the texts compare with the literals of this file.
  for (const ReportText& t : page.texts) texts.push_back(Cp932ToUtf8(t.text));
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  // Compares whole texts, not parts: "1回" is not found in "1回目で合格".
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool Overlaps(const ReportText& t, const ListFrame& r) {
  // Touching edges do not overlap: a text whose bottom is 100 is clear of a chart whose top is
  // 100.
  return t.left < r.right && r.left < t.right && t.top < r.bottom && r.top < t.bottom;
}

void ExpectOnThePageAndClearOfTheChart(const ProgressReportPage& page, const PageMetrics& m) {
  // Without a minimum height, a chart shrunk to nothing would pass the overlap check below.
  ASSERT_GT(page.chart.bottom - page.chart.top, m.height / 3);
  for (const ReportText& t : page.texts) {
    EXPECT_GE(t.left, 0);
    EXPECT_LE(t.right, m.width);
    EXPECT_GE(t.top, 0);
    EXPECT_LE(t.bottom, m.height) << Cp932ToUtf8(t.text);
    EXPECT_FALSE(Overlaps(t, page.chart)) << Cp932ToUtf8(t.text);
  }
  for (const ListFrame& f : page.frames) {
    EXPECT_LE(f.right, m.width);
    EXPECT_LE(f.bottom, m.height);
  }
}

TEST(ProgressReportComposerTest, TheStudentTheChallengeAndEveryPassWithItsDate) {
  // The expected texts follow from these lines. From registration on 1 April to the pass on 15 May
  // is 44 days, and from there to 1 June 17 days. The fail with 60 makes the first pass a second
  // try. The last line, JP0, sets the current challenge to １２級 without being a pass.
  const std::vector<ResultRecord> book = test::Book(
      {"2023. 4. 1  9:00 ２０級 CR0", "2023. 5. 1 10:00 ２０級 60", "2023. 5.15 10:00 ２０級 80 合格",
       "2023. 6. 1 10:00 １９級 90 合格", "2023. 7. 1 10:00 １２級 JP0"});
  // Counted back from 1 June 2024, the twelve months still take in the pass of 1 June 2023 but not
  // the one of 15 May, hence "1回".
  const StudentProgress progress = BuildStudentProgress(book, {{2024, 6, 1}});
  for (const PageMetrics& m : {kA4At600Dpi, kA4WithMargins}) {
    const ProgressReportPage page = ComposeProgressReport(Data(), progress, m);
    const std::vector<std::string> texts = Texts(page);
    for (const char* want : {"成績の記録", "そろばん塾", "名前　山田 花子", "生年月日　2016年4月1日",
                             "現在の挑戦級", "１２級", "初回登録", "2023年4月1日",
                             "最近12か月の合格", "1回", "２０級", "2023年5月15日", "80点",
                             "44日", "2回目で合格", "１９級", "2023年6月1日", "17日", "1回目で合格",
                             "印刷日　2024年6月1日"}) {
      EXPECT_TRUE(Has(texts, want)) << want;
    }
    EXPECT_FALSE(Has(texts, "60点"));  // a fail is no row of the table
    EXPECT_EQ(page.omittedPasses, 0);
    ExpectOnThePageAndClearOfTheChart(page, m);
  }
}

TEST(ProgressReportComposerTest, AllThirtyGradesFitAndOnlyTheOldestPassesGiveWay) {
  // Checked on the page with the smaller height, where room for rows is shortest.
  EXPECT_GE(ReportPassCapacity(kA4WithMargins), 30);
  const StudentProgress progress = BuildStudentProgress(test::LongBook(120), {{2017, 12, 31}});
  ASSERT_EQ(progress.summary.passes.size(), 39u);
  const ProgressReportPage page = ComposeProgressReport(Data(), progress, kA4At600Dpi);
  const int capacity = ReportPassCapacity(kA4At600Dpi);
  // The 39 passes must exceed the capacity for this test to mean anything: with room for 30, for
  // example, 9 would be left out and the note below would say 9.
  EXPECT_EQ(page.omittedPasses, 39 - capacity);
  const std::vector<std::string> texts = Texts(page);
  EXPECT_TRUE(Has(texts, "2017年6月8日"));   // the newest pass
  EXPECT_FALSE(Has(texts, "2015年1月22日"));  // the oldest, left out
  EXPECT_TRUE(Has(texts, "（それより前の合格" + std::to_string(39 - capacity) + "件は省略）"));
  ExpectOnThePageAndClearOfTheChart(page, kA4At600Dpi);
}

TEST(ProgressReportComposerTest, AnEmptyBookSaysSo) {
  // With no lines at all, the page still needs its chart area and a text in place of the table
  // rows.
  const ProgressReportPage page =
      ComposeProgressReport(Data(), BuildStudentProgress({}, {{2024, 6, 1}}), kA4At600Dpi);
  const std::vector<std::string> texts = Texts(page);
  EXPECT_TRUE(Has(texts, "まだありません。"));
  EXPECT_TRUE(Has(texts, "0回"));
  ExpectOnThePageAndClearOfTheChart(page, kA4At600Dpi);
}

}  // namespace
}  // namespace kalvora
