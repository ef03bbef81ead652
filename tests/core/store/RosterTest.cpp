// The exam entry list, the record-book index and the current challenge grade.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/ChallengeGrade.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreTestSupport.h"

namespace kalvora {
namespace {

using test::Fixture;
using test::Sj;
using test::SjLines;
using test::StoreStation;

// Name and grade go through Sj because the store's files are not UTF-8; the birth date is plain
// ASCII. The mark is one blank, which is why the expected list lines end in a tab and a space.
RosterEntry Entry(const char* birth, const char* name, const char* grade) {
  return {birth, Sj(name), Sj(grade), " "};
}

TEST(EntryList, AppendCreatesTheListAndAddsLinesInRegistrationOrder) {
  StoreStation s;
  EXPECT_EQ(s.store.AppendEntry(Entry("2006. 4. 1", "青木さくら", "２０級")), 1);
  EXPECT_EQ(s.store.AppendEntry(Entry("2005.11.23", "加藤大輝", "１０級")), 1);
  EXPECT_EQ(s.Get(s.EntryListPath()),
            SjLines({"2006. 4. 1\t青木さくら\t２０級\t ", "2005.11.23\t加藤大輝\t１０級\t "}));
  // A list whose last line lost its CR LF does not swallow the next entry.
  StoreStation::Put(s.EntryListPath(), Sj("2006. 4. 1\t青木さくら\t２０級\t "));
  // The list was just replaced by a single line without its CR LF. The append has to supply the
  // missing line end first, and the result is then the same two lines as above.
  s.store.AppendEntry(Entry("2005.11.23", "加藤大輝", "１０級"));
  EXPECT_EQ(s.Get(s.EntryListPath()),
            SjLines({"2006. 4. 1\t青木さくら\t２０級\t ", "2005.11.23\t加藤大輝\t１０級\t "}));
  EXPECT_FALSE(fs::Exists(s.Names("NMDDLicenseEntry.dat")));
}

TEST(EntryList, FindCountsMatchesInEachLookupModeAndCopiesTheWantedOne) {
  StoreStation s;
  StoreStation::Put(s.EntryListPath(), Fixture("entrylist-before.dat"));
  CandidateRecord key = test::Student("青木さくら", "2006. 4. 1");
  CandidateRecord byName = test::Student("佐藤陽菜", "1999. 1. 1");
  struct Case {
    const CandidateRecord* key;
    LookupMode mode;
    // FindEntries takes one number both ways: it goes in as the match wanted, counted from 0, and
    // comes back as the count of all matches. In the birth date case, wanted 1 copies the second
    // match, 加藤大輝, and returns 3. Wanted 2 with two matches is already past the end and copies
    // nothing.
    int wanted;
    int count;
    const char* foundName;  // nullptr: out stays untouched
    const char* foundGrade;
  } cases[] = {
      {&key, LookupMode::kBirthDate, 0, 3, "青木さくら", "２０級"},
      {&key, LookupMode::kBirthDate, 1, 3, "加藤大輝", "１０級"},
      {&key, LookupMode::kBoth, 1, 2, "青木さくら", "１９級"},  // duplicate line counts twice
      {&key, LookupMode::kBoth, 2, 2, nullptr, nullptr},
      {&byName, LookupMode::kName, 0, 1, "佐藤陽菜", "５級"},
      {&byName, LookupMode::kBoth, 0, 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    int number = c.wanted;
    RosterEntry out{"untouched", "", "", ""};
    // The result is 1 whenever the list could be read, even when no line matches. Only the number
    // tells that nobody was found.
    EXPECT_EQ(s.store.FindEntries(*c.key, c.mode, number, out), 1);
    EXPECT_EQ(number, c.count) << static_cast<int>(c.mode) << " " << c.wanted;
    if (c.foundName) {
      EXPECT_EQ(out.name, Sj(c.foundName));
      EXPECT_EQ(out.grade, Sj(c.foundGrade));
    } else {
      EXPECT_EQ(out.birthDate, "untouched");
    }
  }
  EXPECT_EQ(s.store.FindAllEntries(key, LookupMode::kBirthDate).size(), 3u);

  int number = 0;
  RosterEntry out;
  fs::RemoveFile(s.EntryListPath());
  // Without a list the result is 0, unlike a readable list with no match, which gives 1. The
  // number is 0 in both cases, so a caller has to look at the result to tell them apart.
  EXPECT_EQ(s.store.FindEntries(key, LookupMode::kBirthDate, number, out), 0);
  EXPECT_EQ(number, 0);
}

TEST(EntryList, MarksThatAreEmptyOrTooLongReadAsABlank) {
  StoreStation s;
  StoreStation::Put(s.EntryListPath(), Fixture("entrylist-before.dat"));
  std::vector<RosterEntry> all = s.store.ReadAllEntries();
  ASSERT_EQ(all.size(), 4u);
  for (const RosterEntry& e : all) EXPECT_EQ(e.mark, " ") << Cp932ToUtf8(e.name);
  RosterEntry third;
  // ReadEntry returns the number of lines in the list, whatever place is asked for. Places count
  // from 0, so 2 is the third line, and 4 is one past the end of the four and leaves the entry as
  // it was.
  EXPECT_EQ(s.store.ReadEntry(2, third), 4);
  EXPECT_EQ(third.name, Sj("佐藤陽菜"));
  RosterEntry untouched{"x", "x", "x", "x"};
  EXPECT_EQ(s.store.ReadEntry(4, untouched), 4);
  EXPECT_EQ(untouched.name, "x");
}

TEST(EntryList, RemoveRewritesTheListWithoutEveryMatchingLine) {
  StoreStation s;
  EXPECT_EQ(s.store.RemoveEntry(Entry("2006. 4. 1", "青木さくら", "")), 0);  // no list
  EXPECT_FALSE(fs::Exists(s.EntryListPath()));

  StoreStation::Put(s.EntryListPath(), Fixture("entrylist-before.dat"));
  // The grade is left empty although her lines in the list carry ２０級 and １９級: name and birth date
  // alone decide which lines go.
  EXPECT_EQ(s.store.RemoveEntry(Entry("2006. 4. 1", "青木さくら", "")), 1);
  EXPECT_EQ(s.Get(s.EntryListPath()), Fixture("entrylist-after-removal.dat"));
  EXPECT_FALSE(fs::Exists(s.Names("NMDDLicenseEntry.dat")));
}

TEST(EntryList, RemoveAndAppendLeaveAListTheyCannotReadUnchanged) {
  // A folder in place of the list cannot be read by anyone; appending then
  // says that the student could not be registered.
  StoreStation s;
  ASSERT_TRUE(fs::MakeDirectories(s.EntryListPath()));
  EXPECT_EQ(s.store.RemoveEntry(Entry("2006. 4. 1", "青木さくら", "")), 0);
  EXPECT_EQ(s.store.AppendEntry(Entry("2007. 1. 9", "佐藤陽菜", "２０級")), 0);
  EXPECT_TRUE(fs::IsDirectory(s.EntryListPath()));
  // A refused change may not leave a second file beside the list either.
  EXPECT_FALSE(fs::Exists(s.Names("NMDDLicenseEntry.dat")));
}

// A FIFO or an endless device in place of the list or the index is not
// waited on nor read without end: it counts as a list that cannot be read.
TEST(EntryList, AFifoOrDeviceInPlaceOfTheListOrIndexIsNotRead) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "/dev/zero");
    StoreStation s;
    // Named like a real index, so that the index lookup below picks it up and meets the FIFO or
    // the device.
    const std::string index = s.Names("NMDBK20240901112005.dat");
    for (const std::string& path : {s.EntryListPath(), index}) {
      // Both calls return 0 on success, so one check serves for both. Opening a FIFO for reading
      // blocks while nobody writes to it, and /dev/zero never reaches an end; a reader without a
      // guard would hang the test here.
      ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : symlink("/dev/zero", path.c_str()), 0);
    }
    const CandidateRecord sakura = test::Student("青木さくら", "2006. 4. 1");
    // Starts at -1, so the 0 expected below shows that the failed lookup did set the count.
    int count = -1;
    RosterEntry out;
    EXPECT_EQ(s.store.FindEntries(sakura, LookupMode::kBoth, count, out), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(s.store.ReadAllEntries().empty());
    EXPECT_TRUE(s.store.FindAllIndexEntries(sakura, LookupMode::kBoth).empty());
    EXPECT_EQ(s.store.AppendEntry(Entry("2007. 1. 9", "佐藤陽菜", "２０級")), 0);
    EXPECT_EQ(s.store.RemoveEntry(Entry("2006. 4. 1", "青木さくら", "")), 0);
    // Neither the append nor the removal may have put an ordinary list file in its place.
    EXPECT_FALSE(fs::IsRegularFile(s.EntryListPath())) << "left as it was";
  }
}

TEST(EntryList, AListBeyondItsBoundIsRefusedNotCut) {
  StoreStation s;
  // One good line, doubled until the text exceeds the bound. As every line is well formed, the
  // size is the only reason to refuse the list.
  std::string huge = Sj("2006. 4. 1\t青木さくら\t２０級\t \r\n");
  while (huge.size() <= store_files::kRosterFileMax) huge += huge;
  StoreStation::Put(s.EntryListPath(), huge);
  EXPECT_TRUE(s.store.ReadAllEntries().empty());
  EXPECT_EQ(s.store.AppendEntry(Entry("2007. 1. 9", "佐藤陽菜", "２０級")), 0);
  EXPECT_EQ(fs::ReadFile(s.EntryListPath())->size(), huge.size()) << "never cut";
}

// Every test gets its own station, whose clock stands at 2024-09-01 11:20:05 until a test changes
// it; that is where the name NMDBK20240901112005.dat comes from. Book writes a file directly, so
// that empty books and books of another body can be set up too.
class IndexTest : public ::testing::Test {
 protected:
  void Book(const std::string& fileUtf8, std::initializer_list<const char*> lines) {
    StoreStation::Put(s.Book(fileUtf8), SjLines(lines));
  }
  // The pattern is wider than this body's NMDBK, so the tests also see whether another body's
  // index was left alone.
  std::vector<std::string> IndexFiles() const { return fs::FindFiles(s.store.NamePath(), "NMDB*"); }
  StoreStation s;
};

TEST_F(IndexTest, RebuildWritesTheLastLineOfEveryNonEmptyBookOfThisBody) {
  // Book names carry the birth date with _ in place of the dots: 2006_ 4_ 1 comes back in the
  // index as 2006. 4. 1.
  Book("DBKK青木さくら2006_ 4_ 1.dat",
       {"2024. 4. 1  9:00\t２０級\tCR0\t　\t　", "2024. 6.12 10:05\t２０級\t90\t合格\t済"});
  Book("DBKK加藤大輝2005_11_23.dat",
       {"2024. 4. 1  9:00\t１０級\tCR0\t　\t　", "2024. 5. 1 10:00\t８級\tJP0\t　\t　"});
  StoreStation::Put(s.Book("DBKK佐藤陽菜2007_ 1_ 9.dat"), "");  // empty book: no line
  // Another body's book: a line only through this body's book of the same student, and only once.
  Book("DBMM青木さくら2006_ 4_ 1.dat", {"2023. 1. 1  0:00\t十段\t100\t合格\t　"});
  Book("DBMM高橋悠真2012_ 1_15.dat", {"2023. 1. 1  0:00\t十段\t100\t合格\t　"});
  StoreStation::Put(s.Names("NMDBK20240101000000.dat"), "stale");
  StoreStation::Put(s.Names("NMDBM20240101000000.dat"), "other body");

  EXPECT_EQ(s.store.RebuildIndex(), 1);
  // The stale index of this body is gone and the one of the other body is still there: a rebuild
  // clears only its own.
  EXPECT_EQ(IndexFiles(),
            (std::vector<std::string>{"NMDBK20240901112005.dat", "NMDBM20240101000000.dat"}));
  // Only the last line of each book counts: 加藤大輝 appears with ８級 and a blank mark, not with １０級.
  // 高橋悠真 has a book of the other body only and gets no line.
  EXPECT_EQ(s.Get(s.Names("NMDBK20240901112005.dat")),
            SjLines({"2005.11.23\t加藤大輝\t８級\t　", "2006. 4. 1\t青木さくら\t２０級\t合格"}));

  int number = 0;
  RosterEntry out;
  EXPECT_EQ(s.store.FindIndexEntries(test::Student("青木さくら", "2006. 4. 1"), LookupMode::kBoth,
                                     number, out),
            1);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(out.mark, Sj("合格"));
}

TEST_F(IndexTest, NoBooksGiveAnEmptyIndexAndAFailedWriteKeepsTheOldOne) {
  EXPECT_EQ(s.store.RebuildIndex(), 1);
  EXPECT_EQ(IndexFiles(), std::vector<std::string>{"NMDBK20240901112005.dat"});
  EXPECT_EQ(s.Get(s.Names("NMDBK20240901112005.dat")), "");
  // 5 lies past the end of an empty index. It has to be replaced by the count 0, while the result
  // stays 1 because the index itself can be read.
  int number = 5;
  RosterEntry out;
  EXPECT_EQ(s.store.FindIndexEntries(test::Student("x", "2006. 4. 1"), LookupMode::kBirthDate,
                                     number, out),
            1);
  EXPECT_EQ(number, 0);

  // A rebuild now would use the name NMDBK20240901112105.dat, so a new index written in spite of
  // the failure would show up as a second file.
  s.now.minute = 21;
  fs::MakeDirectories(s.Names("NMDBK.tmp"));  // the rewrite copy cannot be written
  EXPECT_EQ(s.store.RebuildIndex(), 0);
  // The folder NMDBK.tmp fits the pattern as well but is not expected in the list, as FindFiles is
  // taken to give files only.
  EXPECT_EQ(IndexFiles(), std::vector<std::string>{"NMDBK20240901112005.dat"});
}

TEST_F(IndexTest, ReadersTakeTheNewestIndexWhenAnInterruptedRebuildLeftTwoAndTheNextClearsIt) {
  // The two indexes hold the same student and grade and differ only in the mark, so the mark tells
  // which of them was read. A single match also shows that their lines are not put together.
  StoreStation::Put(s.Names("NMDBK20240101000000.dat"),
                    Sj("2006. 4. 1\t青木さくら\t２０級\t　\r\n"));
  StoreStation::Put(s.Names("NMDBK20240601000000.dat"),
                    Sj("2006. 4. 1\t青木さくら\t２０級\t合格\r\n"));
  std::vector<RosterEntry> found =
      s.store.FindAllIndexEntries(test::Student("青木さくら", "2006. 4. 1"), LookupMode::kBoth);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].mark, Sj("合格"));

  // The next rebuild clears the older one first, even when its own write fails,
  // so that another killed rebuild cannot leave three.
  fs::MakeDirectories(s.Names("NMDBK.tmp"));
  EXPECT_EQ(s.store.RebuildIndex(), 0);
  EXPECT_EQ(IndexFiles(), std::vector<std::string>{"NMDBK20240601000000.dat"});
}

TEST(ChallengeGrade, RuleAtTheCaps) {
  // Counting ２０級 as 1, １級 is 20, 初段 21, 三段 23 and 十段 30. A set of 30 therefore reaches the highest
  // dan grade, and one of 23 ends at 三段, where a pass cannot lead any further.
  constexpr int kDanSet = 30, kKyuOnly = 2;
  struct Case {
    // How many index lines matched the student. The index line is used only when this is exactly
    // 1; with 0 or 2 the cases still pass in a line of １５級 with 合格, so using it by mistake would
    // give １４級 instead of the １０級 from the entry list.
    int matches;
    const char* grade;
    const char* mark;
    int gradeMode;
    int entryCount;
    const char* expected;
  } cases[] = {
      {1, "１級", "合格", 0, kDanSet, "初段"},         // dan grades offered
      {1, "１級", "合格", kKyuOnly, kDanSet, "１級"},  // kyu-only: stays at １級
      {1, "１級", "合格", 1, kDanSet, "初段"},
      {1, "５段", "合格", 0, kDanSet, "２０級"},  // not a grade name: index 0 + 1
      {1, "三段", "合格", 0, 23, "三段"},         // pass at the set's highest grade
      {1, "十段", "合格", 0, kDanSet, "十段"},
      {1, "２０級", "合格", 0, kDanSet, "１９級"},
      {1, "１５級", "　", 0, kDanSet, "１５級"},    // fail or skip-grade line: same grade
      {0, "１５級", "合格", 0, kDanSet, "１０級"},  // nobody in the index: entry list grade
      {2, "１５級", "合格", 0, kDanSet, "１０級"},  // several lines: entry list grade
  };
  for (const auto& c : cases) {
    RosterEntry indexLine{"2006. 4. 1", Sj("青木さくら"), Sj(c.grade), Sj(c.mark)};
    // The cap depends on the mode as well as the size of the set: with kKyuOnly it stays at １級
    // even though the set has 30 grades.
    GradeIndex cap = ChallengeGradeCap(c.gradeMode, c.entryCount);
    EXPECT_EQ(CurrentChallengeGrade(c.matches, indexLine, Sj("１０級"), cap), Sj(c.expected))
        << c.grade << " mode " << c.gradeMode;
  }
}

TEST_F(IndexTest, CurrentChallengeGradeFollowsTheLastLineThroughTheIndex) {
  CandidateRecord sakura = test::Student("青木さくら", "2006. 4. 1");
  // This grade is the answer as long as the index has no line for her.
  s.store.AppendEntry(Entry("2006. 4. 1", "青木さくら", "２０級"));
  ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, sakura,
                                  {"2024. 4. 1  9:00", Sj("２０級"), "CR0", Sj("　"), Sj("　")}),
            1);
  GradeIndex cap = ChallengeGradeCap(0, 30);
  EXPECT_EQ(s.store.CurrentChallengeGrade(sakura, cap), Sj("２０級"));  // no index yet

  std::string pending;
  s.store.WritePendingResult(
      sakura, ResultRecord{"2024. 9. 1 11:20", Sj("２０級"), "90", Sj("合格"), ""}.ToFields(),
      pending);
  s.store.MergePendingResults();
  // The merge has already put the pass into the book, but the grade is read through the index, so
  // nothing changes until the index is rebuilt.
  EXPECT_EQ(s.store.CurrentChallengeGrade(sakura, cap), Sj("２０級"));  // index still stale
  s.store.RebuildIndex();
  // The last line is now a pass at ２０級, which moves her one grade up.
  EXPECT_EQ(s.store.CurrentChallengeGrade(sakura, cap), Sj("１９級"));

  // A line at １５級 without a pass mark sets the grade to １５級 itself and not to the next one, １４級.
  s.store.AddResultLine(AddMode::kAppend, sakura,
                        {"2024. 9. 2 10:00", Sj("１５級"), "JP0", Sj("　"), Sj("　")});
  s.store.RebuildIndex();
  EXPECT_EQ(s.store.CurrentChallengeGrade(sakura, cap), Sj("１５級"));
  // The birth date is in the list, but the name is not. With no match in the index or the entry
  // list, the grade is empty.
  EXPECT_EQ(s.store.CurrentChallengeGrade(test::Student("誰か", "2006. 4. 1"), cap), "");
}

}  // namespace
}  // namespace kalvora
