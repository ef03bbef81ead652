// Byte formats of the store's lines, fields, file names and pending result files.
#include <gtest/gtest.h>

#include "core/store/PendingResult.h"
#include "core/store/RecordBookName.h"
#include "core/store/StoreLines.h"
#include "core/store/StoreTestSupport.h"
#include "core/store/StoreTexts.h"

namespace kalvora {
namespace {

using test::Sj;

// A closing CR LF ends the last line without opening an empty one behind it, so "a\r\n" is one
// line, while the empty line in "a\r\n\r\nb\r\n" is kept.
TEST(StoreLines, LinesEndAtCrLfAndALastLineWithoutItCounts) {
  struct Case {
    std::string content;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"", {}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\nb\r\n", {"a\nb"}},  // a lone LF does not end a line
      {"a\r", {"a\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(store::SplitFileLines(c.content), c.lines) << c.content;
}

TEST(StoreLines, AnOverlongLineKeepsItsPlaceButReadsOnlyItsFirst248Bytes) {
  std::string longField(300, 'x');
  std::string content = "a\tb\r\n" + longField + "\ttail\r\nc\td\r\n";
  auto lines = store::SplitFileLines(content);
  ASSERT_EQ(lines.size(), 3u);
  // The cut at 248 bytes comes before the split at tabs: it falls inside the 300 x's, so the tab
  // and "tail" are not reached and one field is left.
  EXPECT_EQ(store::LineFields(lines[1]), std::vector<std::string>{std::string(248, 'x')});
  EXPECT_EQ(store::LineFields(lines[2]), (std::vector<std::string>{"c", "d"}));
  // A double-byte character across the cut is dropped whole.
  std::string cut = std::string(247, 'y') + Sj("合");
  EXPECT_EQ(store::LineFields(cut), std::vector<std::string>{std::string(247, 'y')});
}

TEST(StoreLines, FieldValuesAreCutCleanedAndNeverEmpty) {
  EXPECT_EQ(store::FieldValue("", 4, " "), " ");
  // Tab, CR and LF turn into one blank each, five bytes in and five out, so a value cannot break
  // its line or add a field.
  EXPECT_EQ(store::FieldValue("a\tb\r\n", 10, " "), "a b  ");
  EXPECT_EQ(store::FieldValue(Sj("合格です"), 5, " "), Sj("合格"));
  EXPECT_EQ(store::JoinLine({"a", "b", "c"}), "a\tb\tc\r\n");
  // The missing CR LF is put after "x" first, or the new line would run into the old one. Empty
  // content gets none, as that would start the file with an empty line.
  EXPECT_EQ(store::WithLineAppended("x", "y\r\n"), "x\r\ny\r\n");
  EXPECT_EQ(store::WithLineAppended("", "y\r\n"), "y\r\n");
}

TEST(StoreLines, BlankPaddedStampsCompareInTimeOrder) {
  // 1 June sorts before 12 June because the day is padded with a blank.
  EXPECT_LT(store::CompareStamp("2024. 6. 1 10:00\tx", "2024. 6.12 10:05"), 0);
  // The blank before the 9 sorts below the 1 of 10, which keeps byte order equal to time order.
  EXPECT_LT(store::CompareStamp("2024. 6.12  9:59\tx", "2024. 6.12 10:00"), 0);
  EXPECT_EQ(store::CompareStamp("2024. 6.12 10:05\tx", "2024. 6.12 10:05"), 0);
  EXPECT_GT(store::CompareStamp("2025. 1. 1  0:00", "2024.12.31 23:59"), 0);
  EXPECT_NE(store::CompareStamp(" \tx", " "), 0);  // a blank 日時 matches no line
}

TEST(ResultRecord, LineRoundTripAndBlanksForMissingFields) {
  ResultRecord r = ResultRecord::FromLine(Sj("2024. 6.12 10:05\t２０級\t90\t合格\t済"));
  EXPECT_EQ(r.ToLine(), Sj("2024. 6.12 10:05\t２０級\t90\t合格\t済\r\n"));
  EXPECT_TRUE(r.IsPass());
  EXPECT_TRUE(r.IsCertificateIssued());

  ResultRecord partial = ResultRecord::FromLine("2024. 6.12 10:05\tX");
  // The absent 得点 becomes a half-width blank, the absent 合否 and 証書 a full-width one, so the line
  // has its five fields again.
  EXPECT_EQ(partial.ToLine(), Sj("2024. 6.12 10:05\tX\t \t　\t　\r\n"));
  // Written fields keep their limits, whatever the caller hands over.
  ResultRecord wide{"2024. 6.12 10:05:59", Sj("１２３４級"), "1000", Sj("合格合格"), Sj("済済")};
  // The limits are 16, 6, 3, 4 and 2 bytes: １２３４級 is ten bytes and keeps its first three
  // characters, 1000 loses its last digit.
  EXPECT_EQ(wide.ToLine(), Sj("2024. 6.12 10:05\t１２３\t100\t合格\t済\r\n"));
}

TEST(ResultRecord, FieldListCarriesFiveLabelledItems) {
  ResultRecord r{"2024. 6.12 10:05", Sj("２０級"), "90", Sj("合格"), Sj("　")};
  FieldList list = r.ToFields();
  ASSERT_EQ(list.Count(), 5u);
  const char* labels[] = {"日時", "段級", "得点", "合否", "証書"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.items[i].label, Sj(labels[i]));
  list.Set(Sj("証書"), Sj("済"));
  list.Set("other", "carried");
  EXPECT_EQ(*list.Find(Sj("証書")), Sj("済"));
  EXPECT_EQ(list.Count(), 6u);
  ResultRecord back = ResultRecord::FromFields(list);
  EXPECT_EQ(back.certificate, Sj("済"));
  // Without a 日時 the key is a blank, the value that CompareStamp above finds unequal even to a
  // line with a blank 日時.
  EXPECT_EQ(ResultRecord::FromFields(FieldList{}).StampKey(), " ");
}

// Column numbers outside 0 to 4 give an empty heading and zeros. The widths are not the byte
// limits of ToLine: 得点 has width 4 but is stored in at most three bytes.
TEST(ResultRecord, ColumnDescription) {
  struct Case {
    int column;
    const char* heading;
    int width;
    int fullWidth;
  } cases[] = {{0, "日時", 16, 0}, {1, "段級", 6, 1}, {2, "得点", 4, 0}, {3, "合否", 4, 1},
               {4, "証書", 4, 1},  {5, "", 0, 0},     {-1, "", 0, 0}};
  EXPECT_EQ(RecordStore::ColumnCount(), 5);
  for (const auto& c : cases) {
    ResultColumn col = RecordStore::ColumnInfo(c.column);
    EXPECT_EQ(col.heading, Sj(c.heading)) << c.column;
    EXPECT_EQ(col.width, c.width) << c.column;
    EXPECT_EQ(col.fullWidth, c.fullWidth) << c.column;
  }
}

TEST(RecordBookName, OneDigitMonthAndDayKeepTheirBlanksAfterTheUnderscores) {
  std::string file = store::RecordBookFileName("KK", Sj("青木さくら"), "2006. 4. 1", ".dat");
  EXPECT_EQ(file, "DBKK青木さくら2006_ 4_ 1.dat");
  EXPECT_EQ(store::RecordBookFileName("KK", Sj("青木"), "2005.11.23", ".dbk"),
            "DBKK青木2005_11_23.dbk");
  std::string name, birth;
  // Parsing undoes both conversions: the UTF-8 name becomes CP932 again and the underscores become
  // dots. The body code is not held against a fixed one, as the MM name below passes too.
  ASSERT_TRUE(store::ParseRecordBookFileName(file, name, birth));
  EXPECT_EQ(name, Sj("青木さくら"));
  EXPECT_EQ(birth, "2006. 4. 1");
  ASSERT_TRUE(store::ParseRecordBookFileName("DBMMソ表2010_12_ 9.dat", name, birth));
  EXPECT_EQ(name, Sj("ソ表"));  // trail bytes 0x5C stay inside the name
  EXPECT_EQ(birth, "2010.12. 9");
}

TEST(RecordBookName, NamesThatCannotBeFileNamesAreRefused) {
  const std::string birth = "2006. 4. 1";
  for (const std::string& bad :
       {std::string(), std::string("a/b"), std::string("../x"), std::string("a\tb"),
        std::string("\x82"), std::string("a\0b", 3)}) {
    // The empty string is the refusal. The last case is built with its length, as the NUL would
    // otherwise end it after the a.
    EXPECT_EQ(store::RecordBookFileName("KK", bad, birth, ".dat"), "") << bad;
  }
  // The date needs its ten padded bytes; this one has eight.
  EXPECT_EQ(store::RecordBookFileName("KK", "x", "2006.4.1", ".dat"), "");
  // A name over 32 bytes is cut like every stored name.
  std::string longName = Sj("あいうえおかきくけこさしすせそたち");  // 34 bytes
  EXPECT_EQ(store::RecordBookFileName("KK", longName, birth, ".dat"),
            "DBKKあいうえおかきくけこさしすせそた2006_ 4_ 1.dat");

  // Marker values: a refused file name must leave the outputs alone, which the check of name after
  // the loop shows.
  std::string name = "kept", date = "kept";
  for (const char* file : {"DB.dat", "DBKK2006_ 4_ 1.dat", "DBKKx.dat",
                           "DBKK\xff\xfe"
                           "2006_ 4_ 1.dat",
                           "DBKKあいうえおかきくけこさしすせそたち2006_ 4_ 1.dat"}) {
    EXPECT_FALSE(store::ParseRecordBookFileName(file, name, date)) << file;
  }
  EXPECT_EQ(name, "kept");
}

TEST(PendingResult, FormatIsTwoTabSeparatedLinesWithinTheReadLimits) {
  CandidateRecord c = test::Student("青木さくら", "2006. 4. 1");
  c.schoolName = Sj("とても長い名前のコルベナ珠算教室本校です");  // 40 bytes
  ResultRecord r{"2024. 9. 1 11:20", Sj("１９級"), "100", Sj("合格"), Sj("　")};
  std::string text = store::PendingResult::Format(c, r.ToFields());
  // The school name is cut from 40 to 32 bytes, and the second line ends after 合否 because 証書 is
  // blank here.
  EXPECT_EQ(text, Sj("青木さくら\t2006. 4. 1\t0123\tとても長い名前のコルベナ珠算教室\r\n"
                     "2024. 9. 1 11:20\t１９級\t100\t合格\r\n"));
  EXPECT_EQ(store::PendingFileName("K", {2024, 9, 1, 8, 5, 3}), "SK20240901080503.dat");
}

// Unlike ToLine, which cuts, Parse refuses the whole file when one of these fields is too long. 証書
// may be absent and then reads as a full-width blank; in the second case the first 済 is taken and
// the further one does not make the file unreadable.
TEST(PendingResult, ParseEnforcesTheFieldLimits) {
  const std::string head = Sj("青木さくら\t2006. 4. 1\t0123\t教室\r\n");
  struct Case {
    std::string content;
    bool readable;
    std::string certificate;
  } cases[] = {
      {head + Sj("2024. 9. 1 11:20\t１９級\t100\t合格\r\n"), true, Sj("　")},
      {head + Sj("2024. 9. 1 11:20\t１９級\t100\t合格\r\n済\r\n済\r\n"), true, Sj("済")},
      {head + Sj("2024. 9. 1 11:20\t１９級\t100\r\n"), false, ""},                // 合否 missing
      {head + Sj("2024. 9. 1 11:20:00\t１９級\t100\t合格\r\n"), false, ""},       // 日時 17 bytes
      {head + Sj("2024. 9. 1 11:20\t１９級\t1000\t合格\r\n"), false, ""},         // 得点 4 bytes
      {head + Sj("2024. 9. 1 11:20\t１９級\t100\t合格\r\n済済\r\n"), false, ""},  // 証書 4 bytes
      {Sj("あいうえおかきくけこさしすせそたち\t2006. 4. 1\t0123\t教室\r\n") +
           Sj("2024. 9. 1 11:20\t１９級\t100\t合格\r\n"),
       false, ""},  // name 34 bytes
      {"", false, ""},
  };
  for (const auto& c : cases) {
    auto parsed = store::PendingResult::Parse(c.content);
    ASSERT_EQ(parsed.has_value(), c.readable) << Cp932ToUtf8(c.content);
    if (!parsed) continue;
    EXPECT_EQ(parsed->name, Sj("青木さくら"));
    EXPECT_EQ(parsed->result.dateTime, "2024. 9. 1 11:20");
    EXPECT_EQ(parsed->result.certificate, c.certificate);
  }
}

}  // namespace
}  // namespace kalvora
