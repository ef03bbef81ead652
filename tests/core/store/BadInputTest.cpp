// Damaged and foreign data: the store neither crashes nor loses what it finds.
#include <gtest/gtest.h>

#include "core/store/StoreTestSupport.h"

namespace kalvora {
namespace {

using test::Fixture;
using test::Sj;
using test::SjLines;
using test::StoreStation;

const CandidateRecord kSakura = test::Student("青木さくら", "2006. 4. 1");

TEST(StoreBadInput, OverlongAndShortBookLinesKeepTheirPlaceAndSurviveRewrites) {
  StoreStation s;
  // The line is 297 bytes long, 17 for the stamp and its tab and 280 letters, well past the 248
  // bytes that the reader takes from a line.
  std::string longLine = "2024. 5. 1 10:00\t" + std::string(280, 'x');
  std::string book = Sj("2024. 4. 1  9:00\t２０級\tCR0\t　\t　\r\n") + longLine + "\r\n" +
                     "2024. 6. 1 10:00\r\n" +
                     Sj("2024. 7. 1 10:00\t１９級\t80\t　\t　");  // no CR LF
  StoreStation::Put(s.BookOf(kSakura), book);

  EXPECT_EQ(s.store.CountResultLines(kSakura), 4);
  std::vector<ResultRecord> lines = s.store.ReadResultLines(kSakura);
  ASSERT_EQ(lines.size(), 4u);
  // Reading cuts the line at 248 bytes and the stamp with its tab uses 17 of them, which leaves
  // 231 letters for the grade. The cut applies to reading alone: the merge below must write all
  // 297 bytes back.
  EXPECT_EQ(lines[1].grade, std::string(248 - 17, 'x'));
  EXPECT_EQ(lines[1].passMark, Sj("　"));  // missing fields read as blanks
  // A line that ends after its stamp gives a half-width blank as its grade, unlike the full-width
  // blank of the pass mark above.
  EXPECT_EQ(lines[2].grade, " ");
  EXPECT_EQ(lines[3].score, "80");

  std::string pending;
  // The stamp falls between the third and the fourth line, so the merge has to insert right before
  // a last line that had no CR LF. The empty last field reaches the book as a full-width blank.
  s.store.WritePendingResult(
      kSakura, ResultRecord{"2024. 6.15 10:00", Sj("１９級"), "70", Sj("　"), ""}.ToFields(),
      pending);
  s.store.MergePendingResults();
  std::string merged = s.Get(s.BookOf(kSakura));
  EXPECT_NE(merged.find(longLine + "\r\n"), std::string::npos) << "the long line is kept whole";
  EXPECT_TRUE(merged.ends_with(
      Sj("2024. 6.15 10:00\t１９級\t70\t　\t　\r\n2024. 7. 1 10:00\t１９級\t80\t　\t　\r\n")));
  EXPECT_EQ(s.store.CountResultLines(kSakura), 5);
}

TEST(StoreBadInput, BytesThatAreNotShiftJis) {
  StoreStation s;
  // In a book line: read and rewritten byte for byte.
  std::string odd = "2024. 5. 1 10:00\t\x82\xff\t\x80\t\xfd\t\x81";
  // The line ends in 0x81, which opens a double-byte character in Shift_JIS; a splitter that
  // paired bytes would swallow the CR behind it.
  StoreStation::Put(s.BookOf(kSakura), odd + "\r\n");
  EXPECT_EQ(s.store.ReadResultLines(kSakura).at(0).grade, "\x82\xff");
  // The new stamp is later, so the odd line stays first and the rewritten book must begin with
  // exactly its bytes.
  s.store.AddResultLine(AddMode::kAppend, kSakura, {"2024. 6. 1 10:00", "x", "1", "x", "x"});
  EXPECT_TRUE(s.Get(s.BookOf(kSakura)).starts_with(odd + "\r\n"));

  // In a pending result's name: no book can have it, so the file is set aside.
  StoreStation::Put(s.Data("SK20240101000000.dat"),
                    "\x82\xff\t2006. 4. 1\t0123\tx\r\n2024. 9. 1 11:20\tx\t10\tx\r\n");
  // The result is 1 although no book gained a line, so it cannot be read as the number of results
  // merged.
  EXPECT_EQ(s.store.MergePendingResults(), 1);
  EXPECT_TRUE(fs::Exists(fs::Join(s.store.BackPath(), "SK20240101000000.dat")));

  // In the entry list: found like any other bytes.
  StoreStation::Put(s.EntryListPath(), "2006. 4. 1\t\x82\xff\t\xfd\t \r\n");
  int number = 0;
  RosterEntry out;
  CandidateRecord odd_key;
  odd_key.name = "\x82\xff";
  odd_key.birthDate = "2006. 4. 1";
  EXPECT_EQ(s.store.FindEntries(odd_key, LookupMode::kBoth, number, out), 1);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(out.grade, "\xfd");
}

TEST(StoreBadInput, EmptyFiles) {
  StoreStation s;
  StoreStation::Put(s.BookOf(kSakura), "");
  StoreStation::Put(s.EntryListPath(), "");
  StoreStation::Put(s.Data("SK20240101000000.dat"), "");

  EXPECT_EQ(s.store.CountResultLines(kSakura), 0);
  FieldList untouched;
  // Reading from an empty book still returns 1 and leaves the fields as they were; a caller has to
  // look at the fields to learn that there was no line.
  EXPECT_EQ(s.store.ReadResultLine(kSakura, 1, untouched), 1);
  EXPECT_EQ(untouched.Count(), 0u);
  // The stale 3 shows that the search sets the number itself. Without a match it still returns 1,
  // so the number tells whether an entry was found.
  int number = 3;
  RosterEntry out;
  EXPECT_EQ(s.store.FindEntries(kSakura, LookupMode::kBoth, number, out), 1);
  EXPECT_EQ(number, 0);
  // Removing an entry that is not in the list counts as success and leaves the file empty.
  EXPECT_EQ(s.store.RemoveEntry({"2006. 4. 1", kSakura.name, "", " "}), 1);
  EXPECT_EQ(s.Get(s.EntryListPath()), "");

  EXPECT_EQ(s.store.MergePendingResults(), 1);  // the empty pending file is set aside
  EXPECT_TRUE(fs::Exists(fs::Join(s.store.BackPath(), "SK20240101000000.dat")));

  std::string pending;
  s.store.WritePendingResult(
      kSakura, ResultRecord{"2024. 9. 1 11:20", "x", "10", "x", ""}.ToFields(), pending);
  s.store.MergePendingResults();
  EXPECT_EQ(s.Get(s.BookOf(kSakura)), "2024. 9. 1 11:20\tx\t10\tx\t" + Sj("　") + "\r\n");
  EXPECT_EQ(s.store.RebuildIndex(), 1);
}

TEST(StoreBadInput, UnrelatedFilesInTheDataFoldersAreLeftAlone) {
  StoreStation s;
  for (const char* name : {"readme.txt", "S.txt", "SK20240101000000.dat.tmp", "PENDING.TMP"}) {
    StoreStation::Put(s.Data(name), "unrelated");
  }
  fs::MakeDirectories(s.Data("SK20240101000000.dat"));  // a folder with a pending name
  StoreStation::Put(s.Book("notes.txt"), "unrelated");
  StoreStation::Put(s.Book("DB.dat"), "unrelated");
  StoreStation::Put(s.Book("DBKK青木さくら2006_ 4_ 1.dbk"), "left by a power cut");
  StoreStation::Put(s.Names("NMDBK.tmp"), "left by a power cut");
  StoreStation::Put(s.Names("notes.dat"), "unrelated");

  EXPECT_EQ(s.store.MergePendingResults(), 0);
  // DB.dat begins and ends like a book's name but has nothing in between, so matching the pattern
  // DB*.dat is not enough to be listed.
  EXPECT_TRUE(s.store.ListRecordBooks().empty());
  EXPECT_EQ(s.store.RebuildIndex(), 1);
  // Four plain files were put there; the folder with the pending name is not among the names that
  // FindFiles returns.
  EXPECT_EQ(fs::FindFiles(s.store.DataPath(), "*").size(), 4u);
  EXPECT_TRUE(fs::IsDirectory(s.Data("SK20240101000000.dat")));
  EXPECT_EQ(s.Get(s.Names("notes.dat")), "unrelated");
  EXPECT_EQ(fs::FindFiles(s.store.NamePath(), "NMDB*.dat").size(), 1u);
}

}  // namespace
}  // namespace kalvora
