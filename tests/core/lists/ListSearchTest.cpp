/*
 * Checks how the store's books become a table of students and how the list and batch searches pick
 * rows from it. Each row refers back to a student and a line of the table, so the tests resolve
 * rows through EntryOf and LineOf and compare plain text. Two grade scales meet here: the grade
 * kept on a line rises with skill, while pick positions start at 0 for 十段 and run to 29 for ２０級.
 * Dates are compared as whole numbers such as 20240510.
 */
#include "core/lists/ListSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/lists/ListTypes.h"
#include "core/lists/ListsSchool.h"

namespace kalvora {
namespace {

using test::ListsSchool;
using test::Sj;

// "name grade stamp" per row, UTF-8, for readable expectations.
std::vector<std::string> Describe(const StudentsTable& table, const std::vector<ListRow>& rows) {
  std::vector<std::string> out;
  for (const ListRow& r : rows) {
    const ResultRecord line = LineOf(table, r).ToRecord();
    // Name and grade are CP932 in the table; they are joined first and converted once, so the
    // expectations can be written as UTF-8.
    out.push_back(Cp932ToUtf8(EntryOf(table, r).name + " " + line.grade + " " + line.dateTime));
  }
  return out;
}

DatePeriod Period(int startKey, int endKey) {
  return {startKey, endKey};
}

TEST(StudentsTable, OneEntryPerStudentInFileNameOrderWithProgress) {
  ListsSchool school;
  std::vector<int> progress;
  StudentsTable table = LoadStudentsTable(school.store, [&](int p) { progress.push_back(p); });

  ASSERT_EQ(table.size(), 4u);
  const char* names[] = {"佐藤陽菜", "加藤大輝", "田中一郎", "青木さくら"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table[i].index, i);
    EXPECT_EQ(table[i].name, Sj(names[i]));
  }
  EXPECT_EQ(table[0].LineCount(), 0);
  // An empty book still makes an entry, so Latest() has to be checked for null before use.
  EXPECT_EQ(table[0].Latest(), nullptr);
  EXPECT_EQ(table[3].birthDate, "2006. 4. 1");
  ASSERT_EQ(table[3].LineCount(), 4);  // body K's book, not the DBMM one
  EXPECT_EQ(table[3].Latest()->record.grade(), Sj("１３級"));
  EXPECT_EQ(table[3].lines[1].dateKey, 20240510);
  // Line grades count up from ２０級 as 1, which puts １５級 at 6; the searches below use 30 - 6 = 24
  // for the same grade.
  EXPECT_EQ(table[3].lines[1].grade, 6);

  // 0, listing up to 10, reading from 10 on, 100 at the end; never backwards.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_NE(std::find(progress.begin(), progress.end(), 10), progress.end());
  // Five books (one of another body): the reading steps are 10 + 90·j / 5.
  EXPECT_NE(std::find(progress.begin(), progress.end(), 82), progress.end());
}

TEST(StudentsTable, LineKeysAreTheDateAndGradeAsParsedElsewhere) {
  for (const char* stamp : {"2024. 5.10 10:00", "2024.5.1", "  2024.  5. 9", "2024. 5", "x",
                            "+2024.-1.+5", "2024 . 5.10", "", "2024.05.10x"}) {
    const TableLine line = MakeTableLine(std::string(stamp) + "\t" + Sj("１５級"));
    CalendarDate date;
    // ParseDate is the reference for odd spacing, signs and missing parts; a stamp it rejects must
    // give the key 0.
    const int expected = ParseDate(stamp, date) ? DateKey(date) : 0;
    EXPECT_EQ(line.dateKey, expected) << stamp;
    // An empty stamp leaves the line starting with a tab, and then no grade is read even though
    // １５級 follows.
    EXPECT_EQ(line.grade, stamp[0] ? 6 : kNoGrade) << stamp;
  }
}

TEST(StudentsTable, NoBooksGivesAnEmptyTable) {
  test::StoreStation s;
  EXPECT_TRUE(LoadStudentsTable(s.store).empty());
}

TEST(ListSearch, ThreeTypesOnTheSchool) {
  ListsSchool school;
  StudentsTable table = LoadStudentsTable(school.store);
  const DatePeriod may = Period(20240501, 20240531);
  const int kyu15 = 30 - 6;  // pick position of １５級
  struct Case {
    const char* what;
    ListType type;
    DatePeriod period;
    int pick;
    std::vector<std::string> rows;
  } cases[] = {
      // Latest line per student by grade; the skip-grade line counts, the empty book does not.
      {"type 1", ListType::kLatest, Period(0, 0), -1,
       {"青木さくら １３級 2024. 6. 1 10:00", "田中一郎 １２級 2024. 5.15 10:00",
        "加藤大輝 二段 2024. 5.31 11:00"}},
      // By grade, then table order (田中 before 青木 within １５級), both ends included.
      {"type 2 May", ListType::kPeriod, may, -1,
       {"田中一郎 １５級 2024. 5.12  9:00", "青木さくら １５級 2024. 5.10 10:00",
        "青木さくら １４級 2024. 5.20 10:00", "田中一郎 １２級 2024. 5.15 10:00",
        "加藤大輝 初段 2024. 5.10 11:00", "加藤大輝 二段 2024. 5.31 11:00"}},
      {"type 2 same day", ListType::kPeriod, Period(20240510, 20240510), 5,
       {"青木さくら １５級 2024. 5.10 10:00", "加藤大輝 初段 2024. 5.10 11:00"}},
      {"type 2 empty period", ListType::kPeriod, Period(20240601, 20240531), -1, {}},
      {"type 3 １５級", ListType::kGradeInPeriod, may, kyu15,
       {"田中一郎 １５級 2024. 5.12  9:00", "青木さくら １５級 2024. 5.10 10:00"}},
      {"type 3 １５級 April", ListType::kGradeInPeriod, Period(20240401, 20240430), kyu15,
       {"青木さくら １５級 2024. 4. 1  9:00"}},
      {"type 3 grade without results", ListType::kGradeInPeriod, may, 0, {}},
      {"type 3 no grade chosen", ListType::kGradeInPeriod, may, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Type 1 is given the period 0 to 0 and still lists, and type 2 ignores the pick, as the 5 in
    // the same-day case shows. Type 3 needs a pick, so -1 finds nothing. A period whose start lies
    // after its end is empty.
    EXPECT_EQ(Describe(table, SearchList(table, c.type, c.period, c.pick)), c.rows);
  }
}

TEST(ListSearch, BatchSelectionByPeriodGradeRangeAndDoubleIssue) {
  ListsSchool school;
  StudentsTable table = LoadStudentsTable(school.store);
  struct Case {
    const char* what;
    int upper, lower;
    bool doubleIssue;
    std::vector<std::string> rows;
  } cases[] = {
      {"default 十段…１０級", 0, 19, false, {"加藤大輝 初段 2024. 5.10 11:00"}},
      {"down to ２０級", 0, 29, false,
       {"田中一郎 １５級 2024. 5.12  9:00", "青木さくら １５級 2024. 5.10 10:00",
        "加藤大輝 初段 2024. 5.10 11:00"}},
      {"double issue lists the issued line", 0, 29, true,
       {"田中一郎 １５級 2024. 5.12  9:00", "青木さくら １５級 2024. 5.10 10:00",
        "青木さくら １４級 2024. 5.20 10:00", "加藤大輝 初段 2024. 5.10 11:00"}},
      {"only １５級", 24, 24, false,
       {"田中一郎 １５級 2024. 5.12  9:00", "青木さくら １５級 2024. 5.10 10:00"}},
      {"upper below lower", 29, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only passes qualify, so 二段 with 20 points and １２級 with JP0 do not appear although they lie
    // in May. The １４級 line already carries 済 and needs double issue. The limits are positions with
    // the higher grade first: 0 to 19 runs from 十段 to １０級, and 29 to 0 is an empty range.
    BatchSearch search{Period(20240501, 20240531), c.upper, c.lower, c.doubleIssue};
    EXPECT_EQ(Describe(table, SearchBatch(table, search)), c.rows);
  }
}

TEST(ListDates, OneMonthBack) {
  struct Case {
    CalendarDate today, expected;
  } cases[] = {
      {{2025, 3, 31}, {2025, 3, 31}},   // no 31 February
      {{2025, 1, 15}, {2024, 12, 15}},  // January goes back to December
      {{2025, 1, 31}, {2024, 12, 31}},
      {{2024, 3, 29}, {2024, 2, 29}},  // leap year
      {{2025, 3, 29}, {2025, 3, 29}},
      {{2025, 5, 31}, {2025, 5, 31}},  // no 31 April
      {{2025, 7, 31}, {2025, 7, 31}},  // no 31 June
  };
  for (const Case& c : cases) {
    // Where the earlier month lacks the day, the date comes back unchanged instead of moving to
    // that month's end: 29 March 2025 stays, while in the leap year 2024 it becomes 29 February.
    CalendarDate got = OneMonthBack(c.today);
    SCOPED_TRACE(std::to_string(DateKey(c.today)));
    EXPECT_EQ(DateKey(got), DateKey(c.expected));
  }
}

TEST(ListTypes, TitlesAndHeadings) {
  const CalendarDate start{2024, 5, 1}, end{2024, 5, 31}, today{2024, 6, 3};
  EXPECT_EQ(Cp932ToUtf8(PrintedListTitle(ListType::kLatest, start, end)),
            "検定試験　資料　級順　最新名簿");
  // The latest list has no period, so its CSV title carries today's date; the period lists show
  // start and end and leave today out.
  EXPECT_EQ(Cp932ToUtf8(CsvListTitle(ListType::kLatest, start, end, today)),
            "検定試験　資料　級順　最新名簿 2024年06月03日");
  EXPECT_EQ(Cp932ToUtf8(PrintedListTitle(ListType::kPeriod, start, end)),
            "検定試験　資料　級順期間指定　名簿 期間（2024年05月01日～2024年05月31日）");
  EXPECT_EQ(Cp932ToUtf8(CsvListTitle(ListType::kGradeInPeriod, start, end, today)),
            "検定試験　資料　級指定期間指定　名簿 期間（2024年05月01日～2024年05月31日）");
  // The file name is compared without conversion, so it is held as UTF-8, unlike the CP932 titles
  // and heading.
  EXPECT_EQ(TextsOf(ListType::kPeriod).csvName, "月間受験者名簿.csv");
  EXPECT_EQ(Cp932ToUtf8(TextsOf(ListType::kGradeInPeriod).heading),
            "指定級・段の指定期間のリストを印刷します。");
}

}  // namespace
}  // namespace kalvora
