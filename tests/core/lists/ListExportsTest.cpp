/*
 * Loads the sample school's store into a table and checks two ways out of it: the full dump, byte
 * for byte, and the document made from the rows a search picked. Both identify a student by the
 * index in the table, so one number repeats over all rows of that student.
 */
#include "core/lists/ListExports.h"

#include <gtest/gtest.h>

#include "core/lists/ListsSchool.h"

namespace kalvora {
namespace {

using test::ListsSchool;
using test::Sj;

TEST(ListExports, FullDumpBytesWithAnEmptyBook) {
  ListsSchool school;
  StudentsTable table = LoadStudentsTable(school.store);
  // A student without record lines still gets one row, with empty fields (number 0); the others
  // get one row per line.
  EXPECT_EQ(FullDumpBytes(table),
            test::SjLines({"番号,名前,誕生日,級／段,得点,合否,証書,日付",
                           "0,佐藤陽菜,2007. 1. 9,,,,,",
                           "1,加藤大輝,2005.11.23,初段,100,合格,　,2024. 5.10 11:00,",
                           "1,加藤大輝,2005.11.23,二段,20,　,　,2024. 5.31 11:00,",
                           "2,田中一郎,2008. 2. 2,１５級,70,合格,　,2024. 5.12  9:00,",
                           "2,田中一郎,2008. 2. 2,１２級,JP0,　,　,2024. 5.15 10:00,",
                           "3,青木さくら,2006. 4. 1,１５級,CR0,　,　,2024. 4. 1  9:00,",
                           "3,青木さくら,2006. 4. 1,１５級,80,合格,　,2024. 5.10 10:00,",
                           "3,青木さくら,2006. 4. 1,１４級,90,合格,済,2024. 5.20 10:00,",
                           "3,青木さくら,2006. 4. 1,１３級,50,　,　,2024. 6. 1 10:00,"}));

  // The old content is longer than nothing but the new bytes may remain, so a file merely written
  // over from its start would fail here.
  const std::string path = school.dir.Path("FullDump.csv");
  ASSERT_TRUE(fs::WriteFileAtomic(path, "older and longer content that must go"));
  ASSERT_TRUE(WriteFullDump(path, table));
  EXPECT_EQ(fs::ReadFile(path).value_or(""), FullDumpBytes(table));
  EXPECT_EQ(FullDumpBytes({}), Sj("番号,名前,誕生日,級／段,得点,合否,証書,日付\r\n"));
}

TEST(ListExports, FullDumpQuotesOnlyAStoredNameWithAComma) {
  ListsSchool school;
  const std::string wellFormed = FullDumpBytes(LoadStudentsTable(school.store));
  school.Put(school.BookOf(test::Student("田中,太郎", "2009. 3. 3")), "");
  const std::string bytes = FullDumpBytes(LoadStudentsTable(school.store));
  const std::string line = Sj("\"田中,太郎\",2009. 3. 3,,,,,\r\n");
  const size_t at = bytes.find(line);
  ASSERT_NE(at, std::string::npos) << bytes;
  // Every other line as before, byte for byte (the index numbers after it move on).
  const std::string rest = bytes.substr(0, bytes.rfind("\r\n", at) + 2);
  // Compares everything before the new line: rfind finds the line break just ahead of it, and + 2
  // keeps that break in.
  EXPECT_EQ(wellFormed.substr(0, rest.size()), rest);
}

TEST(ListExports, SelectedRowsCarryTheTableIndexAndTheirStudent) {
  ListsSchool school;
  StudentsTable table = LoadStudentsTable(school.store);
  std::vector<ListRow> rows = SearchList(table, ListType::kPeriod, {20240501, 20240531}, -1);
  ResultListDocument doc = SelectedListDocument(table, rows, Sj("塾"), Sj("題"));
  ASSERT_EQ(doc.rows.size(), rows.size());
  EXPECT_EQ(doc.schoolName, Sj("塾"));
  EXPECT_EQ(doc.title, Sj("題"));
  std::vector<int> numbers;
  for (const ResultListRow& r : doc.rows) {
    numbers.push_back(r.number);
    EXPECT_EQ(r.student, r.number);
    EXPECT_EQ(r.name, table[r.number].name);
  }
  // Student 3's lines of 1 April and 1 June fall outside the period, which leaves two lines for
  // each of three students. They run from １５級 (2 and 3) over １４級 and １２級 up to 初段 and 二段.
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 3, 2, 1, 1}));
  EXPECT_EQ(doc.rows[1].line.dateTime, "2024. 5.10 10:00");
}

}  // namespace
}  // namespace kalvora
