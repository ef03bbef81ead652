/*
 * Checks the list of record books and the deletion or moving of one student's data. Each test
 * registers students with an entry line and a book, then names a student by the key that belongs
 * to a list row. Deleting drops the book and the entry line; moving first copies the book into a
 * folder and only then drops both. When the copy fails, the book and the entry must stay.
 */
#include "core/store/DataMaintenance.h"

#include <filesystem>

#include "core/lists/NameListItem.h"
#include "core/store/StoreTexts.h"
#include "core/store/StoreTestSupport.h"

namespace kalvora {
namespace {

using test::Sj;
using test::Student;

class DataMaintenanceTest : public ::testing::Test {
 protected:
  // An entry-list line and a book with its registration line.
  void Register(const char* nameUtf8, const std::string& birthDate) {
    CandidateRecord c = Student(nameUtf8, birthDate);
    RosterEntry e;
    e.birthDate = birthDate;
    e.name = c.name;
    e.grade = Sj("１０級");
    ASSERT_EQ(st.store.AppendEntry(e), 1);
    ResultRecord line{"2024. 4. 1  9:00", Sj("１０級"), store_text::kRegistrationScore,
                      store_text::kFullWidthBlank, store_text::kFullWidthBlank};
    ASSERT_EQ(st.store.AddResultLine(AddMode::kNew, c, line), 1);
  }
  // Only the name is compared, so the students of one test need different names.
  bool Listed(const char* nameUtf8) const {
    for (const RosterEntry& e : st.store.ReadAllEntries())
      if (e.name == Sj(nameUtf8)) return true;
    return false;
  }
  std::string KeyOf(const char* nameUtf8, const std::string& birthDate) const {
    return NameListKey(Sj(nameUtf8), birthDate);
  }

  test::StoreStation st;
};

TEST_F(DataMaintenanceTest, RowsAreSortedAndEachKeyBelongsToItsRow) {
  Register("山田花子", "2015. 3. 9");
  Register("山田", "2016.12.24");
  Register("ABCDEFGHIJKLMNOPQ", "2014. 1. 1");  // 17 bytes: four blanks
  const auto rows = RecordBookRows(st.store);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].row, "ABCDEFGHIJKLMNOPQ    2014. 1. 1");
  // Row and key are padded differently: the row adds four blanks to the 17 bytes, the key five.
  // One cannot stand in for the other, which is why each row carries its key.
  EXPECT_EQ(rows[0].key, "ABCDEFGHIJKLMNOPQ     2014. 1. 1");
  // The comparison is by bytes. The two names that start alike are told apart by the blank after
  // the shorter one, which sorts before the first byte of a double-byte character.
  for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_LT(rows[i].row, rows[i + 1].row);
  for (const auto& r : rows) {
    std::string rowName, rowDate, keyName, keyDate;
    ASSERT_TRUE(ParseNameListItem(r.row, rowName, rowDate));
    ASSERT_TRUE(ParseNameListKey(r.key, keyName, keyDate));
    EXPECT_EQ(rowName, keyName);
    EXPECT_EQ(rowDate, keyDate);
  }
  // The name takes 4 bytes in Shift_JIS, and 18 blanks bring the date to byte 22.
  EXPECT_EQ(rows[1].row, Sj("山田") + std::string(18, ' ') + "2016.12.24");
}

TEST_F(DataMaintenanceTest, DeleteRemovesTheBookAndTheEntryLines) {
  Register("山田花子", "2015. 3. 9");
  Register("佐藤一郎", "2014. 7. 7");
  const std::string book = st.BookOf(Student("山田花子", "2015. 3. 9"));
  ASSERT_TRUE(fs::Exists(book));
  EXPECT_EQ(DeleteStudentData(st.store, KeyOf("山田花子", "2015. 3. 9")), 1);
  EXPECT_FALSE(fs::Exists(book));
  EXPECT_FALSE(Listed("山田花子"));
  EXPECT_TRUE(Listed("佐藤一郎"));
  EXPECT_EQ(RecordBookRows(st.store).size(), 1u);
  // A text too short to hold a name and a date is answered with 0.
  EXPECT_EQ(DeleteStudentData(st.store, "short"), 0);
}

TEST_F(DataMaintenanceTest, AnotherBodysBookIsListedButStaysWhileTheEntryGoes) {
  Register("山田花子", "2015. 3. 9");
  const std::string own = st.BookOf(Student("山田花子", "2015. 3. 9"));
  // The same student's book under another body pair.
  std::string other = own;
  // The search runs from the end because the letters could also occur in the folder part of the
  // path.
  other.replace(other.rfind("DBKK"), 4, "DBMM");
  ASSERT_TRUE(fs::CopyFile(own, other));
  ASSERT_TRUE(fs::RemoveFile(own));
  ASSERT_EQ(RecordBookRows(st.store).size(), 1u);
  // The 0 speaks of the book alone: the entry line is gone all the same, as the last check shows.
  EXPECT_EQ(DeleteStudentData(st.store, KeyOf("山田花子", "2015. 3. 9")), 0);
  EXPECT_TRUE(fs::Exists(other));
  EXPECT_FALSE(Listed("山田花子"));
}

TEST_F(DataMaintenanceTest, MoveReplacesABookOfThatNameInTheFolder) {
  Register("山田花子", "2015. 3. 9");
  const std::string book = st.BookOf(Student("山田花子", "2015. 3. 9"));
  const std::string content = st.Get(book);
  const std::string folder = st.dir.Path("backup");
  ASSERT_TRUE(fs::MakeDirectories(folder));
  // The older book gets the very name that the moved one will have, so the move has to replace it.
  const std::string there = fs::Join(folder, std::filesystem::path(book).filename().string());
  st.Put(there, "an older book\r\n");
  EXPECT_EQ(MoveStudentData(st.store, KeyOf("山田花子", "2015. 3. 9"), folder), 1);
  // The moved book must match byte for byte, since the original no longer exists to compare with.
  EXPECT_EQ(st.Get(there), content);
  EXPECT_FALSE(fs::Exists(book));
  EXPECT_FALSE(Listed("山田花子"));
  EXPECT_FALSE(fs::Exists(there + ".tmp"));
}

TEST_F(DataMaintenanceTest, MoveThatCannotCopyChangesNothing) {
  Register("山田花子", "2015. 3. 9");
  const std::string book = st.BookOf(Student("山田花子", "2015. 3. 9"));
  const std::string key = KeyOf("山田花子", "2015. 3. 9");
  // A folder that does not exist, and DATABASE itself (copying onto itself
  // and deleting would lose the book).
  for (const std::string& folder : {st.dir.Path("missing"), st.store.DatabasePath(),
                                    st.store.DatabasePath() + "/."}) {
    // The spelling with "/." names DATABASE through a different text, so comparing the two paths
    // as strings would miss it. Each failed move must leave everything in place, which also lets
    // the next pass use the same student.
    EXPECT_EQ(MoveStudentData(st.store, key, folder), 0) << folder;
    EXPECT_TRUE(fs::Exists(book));
    EXPECT_TRUE(Listed("山田花子"));
  }
}

}  // namespace
}  // namespace kalvora
