// Loading the set list and sets, grade lookups and the start-up presets.
#include <gtest/gtest.h>

#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/assembly/StartupTestValues.h"
#include "core/problems/assembly/StationFixture.h"

namespace kalvora {
namespace {

using test::GradeLine;
using test::SetRecords;

class ProblemBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    station.WriteSetList({{"SET1.dat", 1}, {"SET3.dat", 3}, {"SET3B.dat", 3}, {"BAD.dat", 2}});
    station.WriteSet(
        "SET1.dat",
        SetRecords(10, 7,
                   {GradeLine(1, 1, 3, 3000, 1, 0, 1), GradeLine(2, 1, 4, 4000, 1, 0, 2),
                    GradeLine(3, 2, 5, 5000, 1, 0, 3), GradeLine(4, 2, 6, 6000, 1, 0, 5),
                    GradeLine(5, 3, 7, 7000, 1, 0, 8), GradeLine(3, 2, 9, 9000, 1, 0, 3)},
                   "Set one"));
    station.WriteSet("SET3.dat", SetRecords(5, 4, {GradeLine(1, 1, 2, 2000, 1, 0)}, "first 3"));
    station.WriteSet("SET3B.dat", SetRecords(8, 6, {GradeLine(1, 1, 8, 6000, 1, 0)}, "second 3"));
    station.WriteRecords(station.ConfigPath("BAD.dat"), {"$1\tbroken"});
    std::string bytes = fs::ReadFile(station.ConfigPath("BAD.dat")).value();
    bytes[5] ^= 1;
    fs::WriteFileAtomic(station.ConfigPath("BAD.dat"), bytes);
  }

  test::StationFixture station;
  ProblemBank bank{1};
};

TEST_F(ProblemBankTest, LoadSelectsSetOneAndLooksUpTheLastLineOfAGrade) {
  ASSERT_TRUE(bank.Load(station.root()));
  EXPECT_EQ(bank.SetCount(), 4);
  ProblemSetInfo info;
  ASSERT_TRUE(bank.SetInfo(info));
  EXPECT_EQ(info.setNumber, 1);
  EXPECT_EQ(info.questionsPerTest, 10);
  EXPECT_EQ(info.passMark, 7);
  EXPECT_EQ(info.entryCount, 6);
  EXPECT_EQ(info.title1, "Set one");
  ExamSpec spec;
  ASSERT_TRUE(bank.LookupExamSpec(3, spec));
  EXPECT_EQ(spec.numberCount, 9);  // the last line of grade 3 wins
  EXPECT_EQ(spec.digits, 2);
  EXPECT_EQ(spec.totalMs, 9000);
  EXPECT_EQ(spec.setNumber, 1);
  EXPECT_EQ(spec.questionsPerTest, 10);
  EXPECT_EQ(spec.entryCount, 6);
  spec.digits = 77;
  EXPECT_FALSE(bank.LookupExamSpec(9, spec));
  EXPECT_EQ(spec.digits, 77);  // untouched
}

TEST_F(ProblemBankTest, SelectSetTakesTheLastReadableFileAndKeepsTitlesOfADamagedOne) {
  ASSERT_TRUE(bank.Load(station.root()));
  ASSERT_TRUE(bank.SelectSet(3));
  ProblemSetInfo info;
  ASSERT_TRUE(bank.SetInfo(info));
  EXPECT_EQ(info.title1, "second 3");
  EXPECT_EQ(info.questionsPerTest, 8);
  // Set 2's file fails its check: set 2 is in force with no lines and the titles read last.
  ASSERT_TRUE(bank.SelectSet(2));
  ASSERT_TRUE(bank.SetInfo(info));
  EXPECT_EQ(info.setNumber, 2);
  EXPECT_EQ(info.entryCount, 0);
  EXPECT_EQ(info.title1, "second 3");
  ExamSpec spec;
  EXPECT_FALSE(bank.LookupExamSpec(1, spec));
  // An unlisted set changes nothing.
  EXPECT_TRUE(bank.SelectSet(5));
  ASSERT_TRUE(bank.SetInfo(info));
  EXPECT_EQ(info.setNumber, 2);
}

TEST_F(ProblemBankTest, MissingOrDamagedSetListLeavesNoSetInForce) {
  ASSERT_TRUE(bank.Load(station.root()));
  std::string bytes = fs::ReadFile(station.ConfigPath("SKFORM00.dat")).value();
  bytes.pop_back();
  fs::WriteFileAtomic(station.ConfigPath("SKFORM00.dat"), bytes);
  EXPECT_FALSE(bank.Load(station.root()));
  ProblemSetInfo info;
  EXPECT_FALSE(bank.SetInfo(info));
  ExamSpec spec;
  EXPECT_FALSE(bank.LookupExamSpec(1, spec));
  EXPECT_FALSE(bank.GenerateTest(1));
  test::TempDir empty;
  EXPECT_FALSE(bank.Load(empty.path()));
}

TEST_F(ProblemBankTest, SetFileNamesCannotLeaveTheConfigurationFolder) {
  station.WriteSetList({{"../SET1.dat", 1}, {"sub/SET1.dat", 1}});
  fs::CopyFile(station.ConfigPath("SET1.dat"), station.root() + "/SET1.dat");
  fs::MakeDirectories(station.ConfigPath("sub"));
  fs::CopyFile(station.ConfigPath("SET1.dat"), station.ConfigPath("sub/SET1.dat"));
  ASSERT_TRUE(bank.Load(station.root()));
  ProblemSetInfo info;
  ASSERT_TRUE(bank.SetInfo(info));
  EXPECT_EQ(info.entryCount, 0);
}

TEST_F(ProblemBankTest, FindsFilesWhoseNamesDifferOnlyInCase) {
  station.WriteSetList({{"set1.DAT", 1}});
  ASSERT_TRUE(bank.Load(station.root()));
  ProblemSetInfo info;
  ASSERT_TRUE(bank.SetInfo(info));
  EXPECT_EQ(info.entryCount, 6);
}

TEST_F(ProblemBankTest, LevelNumbersAndInitialGrade) {
  ASSERT_TRUE(bank.Load(station.root()));
  // Level numbers in file order: 1, 2, 3, 5, 8, 3.
  int level = 0;
  EXPECT_TRUE(bank.LevelNumberAt(5, level));
  EXPECT_EQ(level, 8);
  EXPECT_FALSE(bank.LevelNumberAt(0, level));
  EXPECT_FALSE(bank.LevelNumberAt(7, level));
  struct Case {
    int threshold;
    GradeIndex grade;
  } cases[] = {{4, 3}, {0, 0}, {1, 1}, {7, 4}, {8, 6}, {100, 6}};
  for (const auto& c : cases) EXPECT_EQ(bank.InitialGrade(c.threshold), c.grade) << c.threshold;
}

TEST_F(ProblemBankTest, DesignatedFileNameNeedsAGradeOfTheSet) {
  ASSERT_TRUE(bank.Load(station.root()));
  std::string name;
  ASSERT_TRUE(bank.DesignatedFileName(6, name));
  EXPECT_EQ(name, "Md01006.dat");
  EXPECT_FALSE(bank.DesignatedFileName(0, name));
  EXPECT_FALSE(bank.DesignatedFileName(7, name));
  ASSERT_TRUE(bank.SelectSet(3));
  ASSERT_TRUE(bank.DesignatedFileName(1, name));
  EXPECT_EQ(name, "Md03001.dat");
}

TEST_F(ProblemBankTest, StartupSelectsTheBodysSetAndPresetsGrades) {
  ASSERT_TRUE(bank.Load(station.root()));
  ProfileForm form;  // no profile form: position (0, 0) and pair (0, 0) until selected
  StartupTestValues v = SelectStartupTest(form, bank, 3);
  EXPECT_EQ(v.setNumber, 3);
  EXPECT_TRUE(v.setInfoFound);
  EXPECT_EQ(v.setInfo.title1, "second 3");
  EXPECT_TRUE(v.firstSpecFound);
  EXPECT_EQ(v.firstSpec.numberCount, 8);
  EXPECT_DOUBLE_EQ(v.msPerNumber, 750.0);
  EXPECT_EQ(v.currentGrade, 1);
  EXPECT_EQ(v.presetBySecond, 1);  // level 0 of the one line does not exceed 0
  struct Case {
    int x, y, set;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {3, 2, 6}, {0, 2, 4}, {4, 1, 1}, {2, 3, 2}};
  for (const auto& c : cases) EXPECT_EQ(SetNumberForPosition(c.x, c.y), c.set);
}

}  // namespace
}  // namespace kalvora
