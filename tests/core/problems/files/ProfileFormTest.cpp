#include <gtest/gtest.h>

#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/ProfileForm.h"
#include "core/problems/files/RecordFile.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

// Pairs (10x + y, 100 + 10x + y) per position make every slot recognisable.
std::string Row(int x, int y, const std::string& name, int base = 0) {
  std::string row = std::to_string(x) + "\t" + std::to_string(y);
  for (int px = 1; px <= 3; ++px) {
    for (int py = 1; py <= 3; ++py) {
      row += "\t" + std::to_string(base + 10 * px + py) + "\t" +
             std::to_string(base + 100 + 10 * px + py);
    }
  }
  return row + "\t" + name;
}

class ProfileFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write({"header one\r\n", "header two\r\n", "4\t2\t1\talpha\r\n", Row(1, 1, "template", 1000),
           Row(2, 1, "alpha"), Row(3, 1, "beta", 500)});
    form.SetClock([] { return LocalTime{2024, 5, 12, 9, 5, 7}; });  // a Sunday
  }
  void Write(const std::vector<std::string>& records) {
    ASSERT_TRUE(WriteRecordFileAtomic(dir.Path("QZSPFORM.DAT"), kFileKey, records));
  }
  std::vector<std::string> Records(const std::string& name = "QZSPFORM.DAT") {
    std::vector<std::string> records;
    EXPECT_TRUE(ReadRecordFile(dir.Path(name), kFileKey, records));
    return records;
  }

  test::TempDir dir;
  ProfileForm form;
};

TEST_F(ProfileFormTest, LoadTakesTheCurrentProfileAndItsRow) {
  ASSERT_TRUE(form.Load(dir.path()));
  EXPECT_EQ(form.CurrentName(), "alpha");
  EXPECT_EQ(form.Counter(), 4);
  int x = 0, y = 0;
  form.Position(x, y);
  EXPECT_EQ(x, 2);  // from the row, not from record 3
  EXPECT_EQ(y, 1);
  EXPECT_EQ(form.Pair().first, 21);
  EXPECT_EQ(form.Pair().second, 121);
  EXPECT_EQ(form.FindProfile("beta"), 1);
  EXPECT_EQ(form.FindProfile("gamma"), 0);
}

TEST_F(ProfileFormTest, SelectMovesThePairBackIntoTheTable) {
  ASSERT_TRUE(form.Load(dir.path()));
  form.Select(3, 2);
  EXPECT_EQ(form.Pair().first, 32);
  form.Select(3, 2);  // same position: nothing changes
  EXPECT_EQ(form.Pair().second, 132);
  form.Select(1, 1);
  EXPECT_EQ(form.Pair().first, 11);
  form.Select(7, 1);  // no such position
  EXPECT_EQ(form.Pair().first, 0);
}

TEST_F(ProfileFormTest, SaveRewritesStateAndTheCurrentRowOnly) {
  ASSERT_TRUE(form.Load(dir.path()));
  form.Select(3, 1);
  ASSERT_TRUE(form.Save());
  auto records = Records();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0], "header one\r\n");
  EXPECT_EQ(records[1], "header two\r\n");
  EXPECT_EQ(records[2], "4\t3\t1\talpha\r\n");
  EXPECT_EQ(records[3], Row(1, 1, "template", 1000));
  EXPECT_EQ(records[4], Row(3, 1, "alpha"));
  EXPECT_EQ(records[5], Row(3, 1, "beta", 500));
  EXPECT_FALSE(fs::Exists(dir.Path("QZSPFORM.TMP")));
}

TEST_F(ProfileFormTest, AddProfileAppendsATemplateRowAndWritesItsLog) {
  ASSERT_TRUE(form.Load(dir.path()));
  ASSERT_TRUE(form.AddProfile("gamma"));
  auto records = Records();
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[2], "5\t2\t1\tgamma\r\n");
  EXPECT_EQ(records[6], Row(2, 1, "gamma", 1000));
  EXPECT_EQ(form.CurrentName(), "gamma");
  EXPECT_EQ(form.Counter(), 5);
  // 登, date, Sunday = 0, time, then x, y, the template's second value at (2, 1), 0, 0.
  auto log = Records("QZSPMbgamma.DAT");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "\x93\x6F\t202405120090507\t2\t1\t1121\t0\t0\r\n");
}

TEST_F(ProfileFormTest, AddingAnExistingProfileOnlySaves) {
  ASSERT_TRUE(form.Load(dir.path()));
  ASSERT_TRUE(form.AddProfile("beta"));
  auto records = Records();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[2], "4\t2\t1\talpha\r\n");
  EXPECT_FALSE(fs::Exists(dir.Path("QZSPMbbeta.DAT")));
}

TEST_F(ProfileFormTest, LoadAddsACurrentProfileThatHasNoRow) {
  Write({"h1", "h2", "1\t1\t1\tdelta\r\n", Row(1, 1, "template", 1000)});
  ASSERT_TRUE(form.Load(dir.path()));
  EXPECT_EQ(Records().size(), 5u);
  EXPECT_EQ(form.Pair().first, 1011);
  EXPECT_TRUE(fs::Exists(dir.Path("QZSPMbdelta.DAT")));
}

TEST_F(ProfileFormTest, UnsafeNameGetsARowButNoLogOutsideTheFolder) {
  ASSERT_TRUE(form.Load(dir.path()));
  fs::MakeDirectories(dir.Path("QZSPMbx/inner"));
  EXPECT_FALSE(form.AddProfile("x/inner/../../../escaped"));
  EXPECT_EQ(Records().size(), 7u);
  EXPECT_FALSE(fs::Exists(dir.path() + "/../escaped.DAT"));
}

TEST_F(ProfileFormTest, MissingOrShortFormIsNeverRewritten) {
  test::TempDir empty;
  EXPECT_FALSE(form.Load(empty.path()));
  EXPECT_TRUE(fs::FindFiles(empty.path(), "*").empty());
  Write({"h1", "h2", "1\t1\t1\tdelta\r\n"});
  EXPECT_FALSE(form.Load(dir.path()));
  EXPECT_EQ(Records().size(), 3u);
}

TEST(ProfileRecords, DayOfWeek) {
  EXPECT_EQ(DayOfWeek(2024, 5, 12), 0);
  EXPECT_EQ(DayOfWeek(2000, 1, 1), 6);
  EXPECT_EQ(DayOfWeek(2024, 2, 29), 4);
}

}  // namespace
}  // namespace kalvora
