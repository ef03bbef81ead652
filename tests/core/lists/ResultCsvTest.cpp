/*
 * Checks the bytes of the CSV result list at three levels: one row from ResultCsvLine, the whole
 * document from ResultCsvBytes, and the file on disk. The hand-written golden file fixes the byte
 * format, and the file tests then take ResultCsvBytes as the expected content. A list can be
 * written in one call or row by row through ResultCsvFile, and both ways must leave the same
 * bytes. Expected texts are UTF-8 here and are converted to CP932 before comparing.
 */
#include "core/lists/ResultCsv.h"

#include <gtest/gtest.h>

#include "core/lists/ResultListSamples.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

TEST(ResultCsv, SmallBookIsWrittenByteForByte) {
  // The golden file was written by hand: CP932, CR LF, every line ending in a comma.
  test::ExpectGolden("small-book.csv", ResultCsvBytes(test::SmallBookList()));
}

TEST(ResultCsv, OnlyANameThatWouldSplitTheRowIsQuoted) {
  struct Case {
    const char* name;
    const char* field;
  } cases[] = {
      {"田中,太郎", "\"田中,太郎\""},
      {"Smith, John", "\"Smith, John\""},
      {"a\"b", "\"a\"\"b\""},
      {"\"", "\"\"\"\""},
      {"田中，太郎", "田中，太郎"},  // full-width: nothing to quote
      {"=2+3", "=2+3"},              // refused when typed, but one field as it is
      {"ソ表能", "ソ表能"},          // 0x5C second bytes
  };
  for (const Case& c : cases) {
    ResultListRow row = test::SmallBookList().rows.front();
    // The plain row is cut around its name, so that each case can demand that the number before it
    // and the fields after it stay untouched.
    const std::string plain = ResultCsvLine(row);
    const std::string before = ResultCsvLine(row).substr(0, plain.find(row.name));
    const std::string after = plain.substr(plain.find(row.name) + row.name.size());
    row.name = Utf8ToCp932(c.name);
    EXPECT_EQ(ResultCsvLine(row), before + Utf8ToCp932(c.field) + after) << c.name;
  }
}

TEST(ResultCsv, EmptySchoolHasItsThreeHeadingLinesOnly) {
  const std::string bytes = ResultCsvBytes(test::EmptySchoolList());
  EXPECT_EQ(bytes, Utf8ToCp932("そろばん塾\r\n検定試験　資料　全員　成績リスト 0人 2026年12月14日\r\n"
                               "番号,名前,誕生日,級／段,得点,合否,証書,日付\r\n"));
}

TEST(ResultCsv, TitlesFollowTheirFormats) {
  EXPECT_EQ(Cp932ToUtf8(DatedListTitle(PersonalListTitleBase(), {2027, 1, 5})),
            "検定試験　資料　個人　成績リスト 2027年01月05日");
  EXPECT_EQ(Cp932ToUtf8(CountedListTitle(AllStudentsListTitleBase(), 2000, {2027, 1, 5})),
            "検定試験　資料　全員　成績リスト 2000人 2027年01月05日");
  const std::string period = PeriodListTitle("T", {2026, 11, 30}, {2026, 12, 31});
  EXPECT_EQ(period, "T " + Utf8ToCp932("期間（2026年11月30日") + "\x81\x60" +
                        Utf8ToCp932("2026年12月31日）"))
      << "the wave dash is CP932 0x8160";
}

TEST(ResultCsv, WriteReplacesAnOlderFileCompletely) {
  test::TempDir dir;
  // 5000 bytes are longer than the small book, so a write that did not cut the old file would
  // leave x's at its end.
  const std::string path = dir.Write("list.csv", std::string(5000, 'x'));
  ASSERT_TRUE(WriteResultCsv(path, test::SmallBookList()));
  EXPECT_EQ(dir.Read("list.csv"), ResultCsvBytes(test::SmallBookList()));
  EXPECT_FALSE(WriteResultCsv(dir.Path("no-such-folder/list.csv"), test::SmallBookList()));
}

TEST(ResultCsv, AFileWrittenRowByRowAppearsOnlyWhenCommitted) {
  test::TempDir dir;
  const std::string path = dir.Write("list.csv", "older\r\n");
  const ResultListDocument doc = test::SmallBookList();
  // Discard goes first: it must leave "older" in place, which the commit round then expects to
  // find while it writes.
  for (bool commit : {false, true}) {
    ResultCsvFile file;
    ASSERT_TRUE(file.Open(path, doc.schoolName, doc.title));
    for (const ResultListRow& row : doc.rows) ASSERT_TRUE(file.Add(row));
    EXPECT_EQ(dir.Read("list.csv"), "older\r\n") << "nothing under the name while written";
    if (commit) {
      ASSERT_TRUE(file.Commit());
    } else {
      file.Discard();
    }
    EXPECT_EQ(dir.Read("list.csv"), commit ? ResultCsvBytes(doc) : "older\r\n");
    EXPECT_FALSE(fs::Exists(path + ".tmp"));
  }
}

}  // namespace
}  // namespace kalvora
