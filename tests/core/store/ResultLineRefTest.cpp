#include "core/store/ResultLineRef.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// A line held as the places of its fields reads exactly as a ResultRecord does.
TEST(ResultLineRef, ReadsEveryLineAsTheRecordDoes) {
  const std::string kanji = Utf8ToCp932("合格");
  const std::string cases[] = {
      Utf8ToCp932("2024. 5.10 10:00\t１５級\t80\t合格\t済"),
      Utf8ToCp932("2024. 5.10 10:00\t１５級\tCR0"),  // missing fields read as their blanks
      "\t\t2024. 5.10 10:00\t\r\n\tx\t\t90",           // runs of separators count once
      "",
      "2024. 5.10 10:00\tA\tB\tC\tD\tE\tF",            // fields past the fifth are left
      // Past 248 bytes a line is cut, never inside a two-byte character.
      "a\tb\tc\td\t" + std::string(243, 'x') + kanji,
      "a\tb\tc\td\t" + std::string(242, 'x') + kanji,
  };
  for (const std::string& line : cases) {
    const ResultRecord record = ResultRecord::FromLine(line);
    const ResultLineRef ref = ResultLineRef::Of(line);
    EXPECT_EQ(ref.dateTime(), record.dateTime) << line;
    EXPECT_EQ(ref.grade(), record.grade) << line;
    EXPECT_EQ(ref.score(), record.score) << line;
    EXPECT_EQ(ref.passMark(), record.passMark) << line;
    EXPECT_EQ(ref.certificate(), record.certificate) << line;
    EXPECT_EQ(ref.IsPass(), record.IsPass()) << line;
    EXPECT_EQ(ref.IsCertificateIssued(), record.IsCertificateIssued()) << line;
  }
}

}  // namespace
}  // namespace kalvora
