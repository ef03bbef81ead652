// Record books: adding, reading, merging pending results, updating and deleting lines.
#include <gtest/gtest.h>

#include "core/store/StoreTestSupport.h"

namespace kalvora {
namespace {

using test::Fixture;
using test::Sj;
using test::SjLines;
using test::StoreStation;

const CandidateRecord kSakura = test::Student("青木さくら", "2006. 4. 1");

// Builds the line a student's book starts with: score "CR0" and full-width blanks for pass mark
// and certificate.
ResultRecord Registration(const char* stamp, const char* grade) {
  return {stamp, Sj(grade), "CR0", Sj("　"), Sj("　")};
}

TEST(RecordStoreSetup, BuildsTheFiveFoldersUnderTheProgramFolder) {
  StoreStation s;
  for (const char* folder : {"DATA", "DATABASE", "DATANAME", "DATABACK", "DATATEMP"}) {
    EXPECT_TRUE(fs::IsDirectory(s.dir.Path(folder))) << folder;
  }
  EXPECT_EQ(s.store.DatabasePath(), s.dir.Path("DATABASE"));
  EXPECT_EQ(s.store.FirstStorePath(), "A:");
  EXPECT_EQ(s.store.Body().letters, "KK");
  // Calling BuildFolders again succeeds with 1, so it can be run at each start without checking
  // what is there.
  EXPECT_EQ(s.store.BuildFolders(), 1);  // existing folders are fine

  RecordStore rootless;
  // An empty root joined with /DATA gives an absolute path. Only the path is checked and
  // BuildFolders is not called, since that would try to create folders at the root of the file
  // system.
  rootless.Setup("", "A:", test::Korubena());
  EXPECT_EQ(rootless.DataPath(), "/DATA");  // no program folder: at the file-system root
  RecordStore blocked;
  // The root given here becomes a regular file on the next line, so no folder can be made under it
  // and BuildFolders has to report 0.
  blocked.Setup(s.dir.Path("DATA/book.dat"), "A:", test::Korubena());
  StoreStation::Put(s.dir.Path("DATA/book.dat"), "x");
  EXPECT_EQ(blocked.BuildFolders(), 0);
}

TEST(RecordStoreBooks, AddNewCreatesTheBookOnceAndAppendKeepsOneLinePerStamp) {
  StoreStation s;
  ResultRecord reg = Registration("2024. 4. 1  9:00", "２０級");
  // The two modes exclude each other: kAppend needs an existing book and kNew refuses one, so
  // neither a mistyped student nor a second registration can silently change the store.
  EXPECT_EQ(s.store.AddResultLine(AddMode::kAppend, kSakura, reg), 0);  // no book yet
  EXPECT_EQ(s.store.AddResultLine(AddMode::kNew, kSakura, reg), 1);
  EXPECT_EQ(s.store.AddResultLine(AddMode::kNew, kSakura, reg), 0);  // exists
  // The file name is DB, the body's letters KK, the name and the birth date, in which dots become
  // underscores while the padding blanks stay.
  EXPECT_EQ(s.Get(s.Book("DBKK青木さくら2006_ 4_ 1.dat")),
            SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　"}));

  ResultRecord skip{"2024. 5. 1 10:00", Sj("１５級"), "JP0", Sj("　"), Sj("　")};
  EXPECT_EQ(s.store.AddResultLine(AddMode::kAppend, kSakura, skip), 1);
  skip.grade = Sj("１４級");  // a second skip grade within the same minute is not added
  // The stamp alone decides what counts as the same line, so the different grade does not help.
  // The call still returns 1, which therefore does not prove that a line was added.
  EXPECT_EQ(s.store.AddResultLine(AddMode::kAppend, kSakura, skip), 1);
  EXPECT_EQ(s.Get(s.BookOf(kSakura)), SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　",
                                               "2024. 5. 1 10:00\t１５級\tJP0\t　\t　"}));
  EXPECT_FALSE(fs::Exists(s.Book("DBKK青木さくら2006_ 4_ 1.dbk")));

  // The name becomes part of a file name, where a slash would point into another folder. Such a
  // student is refused with 0.
  CandidateRecord unusable = test::Student("a/b", "2006. 4. 1");
  EXPECT_EQ(s.store.AddResultLine(AddMode::kNew, unusable, reg), 0);
}

TEST(RecordStoreBooks, ReadFindAndCountLines) {
  StoreStation s;
  StoreStation::Put(s.BookOf(kSakura), Fixture("merge-book-before.dat"));
  EXPECT_EQ(s.store.CountResultLines(kSakura), 4);
  EXPECT_EQ(s.store.CountResultLines(test::Student("誰か", "2006. 4. 1")), 0);

  FieldList line;
  // Lines are counted from 1, and the list that comes back remembers its place in firstLine and
  // lastLine.
  EXPECT_EQ(s.store.ReadResultLine(kSakura, 3, line), 1);
  EXPECT_EQ(ResultRecord::FromFields(line).ToLine(),
            Sj("2024. 6.12 10:05\t２０級\t90\t合格\t済\r\n"));
  EXPECT_EQ(line.firstLine, 3);
  EXPECT_EQ(line.lastLine, 3);

  // A number outside 1 to 4 also returns 1 and leaves the list as it was. Callers must look at the
  // content, and a list reused from an earlier call would still show the old line.
  for (int n : {0, 5, -1}) {
    FieldList untouched;
    untouched.Set("x", "y");
    EXPECT_EQ(s.store.ReadResultLine(kSakura, n, untouched), 1);
    EXPECT_EQ(untouched.Count(), 1u) << n;
  }

  FieldList found;
  EXPECT_EQ(s.store.FindResultLine(kSakura, "2024. 7. 3 16:45", found), 1);
  EXPECT_EQ(found.firstLine, 4);
  EXPECT_EQ(*found.Find(Sj("段級")), Sj("１９級"));
  FieldList none;
  // No match is not an error: the call returns 1 with an empty list. Count() is what tells the two
  // cases apart.
  EXPECT_EQ(s.store.FindResultLine(kSakura, "2024. 7. 3 16:46", none), 1);
  EXPECT_EQ(none.Count(), 0u);

  std::vector<ResultRecord> all = s.store.ReadResultLines(kSakura);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].certificate, Sj("済"));
}

TEST(RecordStoreBooks, MergeInsertsOlderResultsInOrderDropsEqualStampsAndKeepsTheCertificateMark) {
  StoreStation s;
  StoreStation::Put(s.BookOf(kSakura), Fixture("merge-book-before.dat"));
  // The pending files are taken as they lie in DATA, without WritePendingResult, so the test fixes
  // the file format that a merge must accept as well as the order of the lines it writes.
  StoreStation::Put(s.Data("SK20240601100000.dat"), Fixture("merge-pending-older.dat"));
  StoreStation::Put(s.Data("SK20240510143012.dat"), Fixture("merge-pending-same-minute.dat"));
  StoreStation::Put(s.Data("SK20240901112005.dat"), Fixture("merge-pending-printed.dat"));

  EXPECT_EQ(s.store.MergePendingResults(), 1);
  EXPECT_EQ(s.Get(s.BookOf(kSakura)), Fixture("merge-book-after.dat"));
  // The result dropped for its equal stamp must leave DATA too, or each later merge would take it
  // up again.
  EXPECT_TRUE(fs::FindFiles(s.store.DataPath(), "*").empty());
  EXPECT_TRUE(fs::FindFiles(s.store.DatabasePath(), "*.dbk").empty());
  EXPECT_EQ(s.store.MergePendingResults(), 0);  // nothing left
}

TEST(RecordStoreBooks, WrittenPendingResultMergesWithOrWithoutThePrintedMark) {
  StoreStation s;
  ASSERT_EQ(
      s.store.AddResultLine(AddMode::kNew, kSakura, Registration("2024. 4. 1  9:00", "２０級")), 1);
  // The certificate field is empty here, not a blank. The pending file thus ends where AppendLine
  // can still add the mark, and without one the merge writes the full-width blank into the book.
  ResultRecord fail{"2024. 9. 1 11:20", Sj("２０級"), "40", Sj("　"), ""};
  ResultRecord pass{"2024. 9. 8 11:20", Sj("２０級"), "90", Sj("合格"), ""};

  std::string failPath, passPath;
  EXPECT_EQ(s.store.WritePendingResult(kSakura, fail.ToFields(), failPath), 1);
  EXPECT_EQ(failPath, s.Data("SK20240901112005.dat"));
  // Moves the station's clock on, so the second file is named after 8 September and does not
  // depend on the suffix for names already taken.
  s.now.day = 8;
  EXPECT_EQ(s.store.WritePendingResult(kSakura, pass.ToFields(), passPath), 1);
  EXPECT_EQ(s.store.AppendLine(passPath, Sj("済")), 1);
  // AppendLine only adds to a file that exists. Creating one would leave a pending file holding a
  // mark but no result.
  EXPECT_EQ(s.store.AppendLine(s.Data("SK-missing.dat"), Sj("済")), 0);
  EXPECT_FALSE(fs::Exists(s.Data("SK-missing.dat")));

  EXPECT_EQ(s.store.MergePendingResults(), 1);
  EXPECT_EQ(s.Get(s.BookOf(kSakura)), SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　",
                                               "2024. 9. 1 11:20\t２０級\t40\t　\t　",
                                               "2024. 9. 8 11:20\t２０級\t90\t合格\t済"}));
}

TEST(RecordStoreBooks, PendingResultsWrittenWithinOneSecondNeverReplaceEachOther) {
  StoreStation s;
  ResultRecord r{"2024. 9. 1 11:20", Sj("２０級"), "40", Sj("　"), ""};
  // The clock is set far from the stamps of the results, which shows that the name follows the
  // clock: both results say 1 September, the files say 31 December.
  s.now = {2024, 12, 31, 23, 59, 59};
  std::string first, second;
  s.store.WritePendingResult(kSakura, r.ToFields(), first);
  r.dateTime = "2024. 9. 1 11:21";
  s.store.WritePendingResult(kSakura, r.ToFields(), second);
  EXPECT_EQ(first, s.Data("SK20241231235959.dat"));
  // The name taken: the same time with a suffix, still a name the merge takes.
  const std::string name = second.substr(s.store.DataPath().size() + 1);
  EXPECT_TRUE(fs::WildcardMatch("SK20241231235959-????????.dat", name)) << name;
  // "SK20241231235959-" is 17 characters long, so the search starts at the suffix. The name has 29
  // characters, and the first one that is not a hex digit must be the dot at 29 - 4 = 25, which
  // leaves eight hex digits.
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 17), name.size() - 4) << name;
  EXPECT_NE(s.Get(first), s.Get(second));

  RecordStore broken([] { return LocalTime{2024, 1, 1, 0, 0, 0}; });
  broken.Setup(s.dir.Path("missing-root"), "A:", test::Korubena());
  std::string none = "x";
  // The return value stays 1 although the root does not exist. Only the path tells: it is cleared,
  // and the "x" put in before shows that the call did so.
  EXPECT_EQ(broken.WritePendingResult(kSakura, r.ToFields(), none), 1);
  EXPECT_EQ(none, "");  // not written: the caller learns it from the empty path
}

TEST(RecordStoreBooks, UnmergeablePendingResultsAreKeptButNotRetriedForever) {
  StoreStation s;
  // Garbage: set aside in DATABACK, where no merge looks again.
  StoreStation::Put(s.Data("SK20240101000000.dat"), Sj("青木さくら\t2006. 4. 1\r\n"));
  // A file of this name already lies in DATABACK, so the new one has to move to ".1". Overwriting
  // would destroy what was set aside earlier.
  StoreStation::Put(s.store.BackPath() + "/SK20240101000000.dat", "older garbage");
  // No record book for this student yet: stays in DATA for a later merge.
  std::string later = s.Data("SK20240102000000.dat");
  StoreStation::Put(later, Fixture("merge-pending-older.dat"));

  // Returns 1 because pending files were found, even though not one of them reached a book.
  EXPECT_EQ(s.store.MergePendingResults(), 1);
  EXPECT_EQ(s.Get(s.store.BackPath() + "/SK20240101000000.dat.1"),
            Sj("青木さくら\t2006. 4. 1\r\n"));
  EXPECT_EQ(s.Get(s.store.BackPath() + "/SK20240101000000.dat"), "older garbage");
  EXPECT_EQ(fs::FindFiles(s.store.DataPath(), "*"),
            std::vector<std::string>{"SK20240102000000.dat"});

  // Once the book exists, the waiting result merges without being written again, which gives two
  // lines: the registration and the result.
  ASSERT_EQ(
      s.store.AddResultLine(AddMode::kNew, kSakura, Registration("2024. 4. 1  9:00", "２０級")), 1);
  EXPECT_EQ(s.store.MergePendingResults(), 1);
  EXPECT_FALSE(fs::Exists(later));
  EXPECT_EQ(s.store.CountResultLines(kSakura), 2);
}

TEST(RecordStoreBooks, UpdateReplacesEveryEqualLineOrAppendsAndDeleteRemovesThem) {
  StoreStation s;
  StoreStation::Put(
      s.BookOf(kSakura),
      SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　", "2024. 6.12 10:05\t２０級\t90\t合格\t　",
               "2024. 6.12 10:05\t２０級\t90\t合格\t　", "2024. 7. 3 16:45\t１９級\t80\t　\t　"}));
  FieldList line;
  s.store.FindResultLine(kSakura, "2024. 6.12 10:05", line);
  // Changes the certificate but not the stamp. UpdateResultLine finds its lines by the stamp, so a
  // list with a changed stamp would be appended as a new line instead.
  line.Set(Sj("証書"), Sj("済"));
  EXPECT_EQ(s.store.UpdateResultLine(kSakura, line), 1);
  EXPECT_EQ(
      s.Get(s.BookOf(kSakura)),
      SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　", "2024. 6.12 10:05\t２０級\t90\t合格\t済",
               "2024. 6.12 10:05\t２０級\t90\t合格\t済", "2024. 7. 3 16:45\t１９級\t80\t　\t　"}));

  ResultRecord added{"2024. 8. 1  8:00", Sj("１９級"), "100", Sj("合格"), Sj("　")};
  // This stamp is not in the book, so the update appends and the count goes from 4 to 5.
  EXPECT_EQ(s.store.UpdateResultLine(kSakura, added.ToFields()), 1);
  EXPECT_EQ(s.store.CountResultLines(kSakura), 5);

  // Deleting goes by the stamp as well, so both lines of 6.12 10:05 disappear with one call and 5
  // lines become 3.
  EXPECT_EQ(s.store.DeleteResultLine(kSakura, line), 1);
  EXPECT_EQ(s.Get(s.BookOf(kSakura)), SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　",
                                               "2024. 7. 3 16:45\t１９級\t80\t　\t　",
                                               "2024. 8. 1  8:00\t１９級\t100\t合格\t　"}));
  EXPECT_EQ(s.store.DeleteResultLine(kSakura, FieldList{}), 1);  // no 日時: matches nothing
  EXPECT_EQ(s.store.CountResultLines(kSakura), 3);
  EXPECT_TRUE(fs::FindFiles(s.store.DatabasePath(), "*.dbk").empty());

  CandidateRecord nobody = test::Student("誰か", "2006. 4. 1");
  // Without a book, updating and deleting return 0 and create none; a book comes into being only
  // through kNew.
  EXPECT_EQ(s.store.UpdateResultLine(nobody, line), 0);
  EXPECT_EQ(s.store.DeleteResultLine(nobody, line), 0);
  EXPECT_FALSE(fs::Exists(s.BookOf(nobody)));
}

TEST(RecordStoreBooks, ListAndLoadEveryBookWithTheLinesOfThisBodysBook) {
  StoreStation s;
  StoreStation::Put(s.BookOf(kSakura), Fixture("merge-book-before.dat"));
  // A book with other letters is listed, but its lines come from the KK book of the same student.
  // Its own single line is not what gets loaded, hence the 4 in the counts below.
  StoreStation::Put(s.Book("DBMM青木さくら2006_ 4_ 1.dat"),
                    SjLines({"2023. 1. 1  0:00\tx\tCR0\t　\t　"}));
  // This student has no KK book, so the entry is listed with 0 lines.
  StoreStation::Put(s.Book("DBMM加藤大輝2005_11_23.dat"),
                    SjLines({"2023. 1. 1  0:00\tx\tCR0\t　\t　"}));
  StoreStation::Put(s.Book("DBKK佐藤陽菜2007_ 1_ 9.dat"), "");
  StoreStation::Put(s.Book("readme.txt"), "unrelated");
  // Starts with DB and ends in .dat but holds neither name nor birth date, so it does not count as
  // a book. Four of the six files remain.
  StoreStation::Put(s.Book("DB.dat"), "unrelated");

  std::vector<StudentBook> books = s.store.LoadStudentBooks();
  ASSERT_EQ(books.size(), 4u);
  std::vector<size_t> counts;
  for (const auto& b : books) counts.push_back(b.lines.size());
  // Sorted by file name: DBKK佐藤…, DBKK青木…, DBMM加藤…, DBMM青木…
  EXPECT_EQ(books[0].book.name, Sj("佐藤陽菜"));
  EXPECT_EQ(books[1].book.birthDate, "2006. 4. 1");
  EXPECT_EQ(counts, (std::vector<size_t>{0, 4, 0, 4}));
  std::string name, birth;
  EXPECT_EQ(RecordStore::ParseRecordBookName(books[2].book.fileName, name, birth), 1);
  EXPECT_EQ(name, Sj("加藤大輝"));
}

}  // namespace
}  // namespace kalvora
