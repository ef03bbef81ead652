// The demo station's problem sets, installed from their sources as the build
// does, must give a usable test for every grade of every body.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/FileSystem.h"
#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/assembly/StartupTestValues.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/files/RecordText.h"
#include "core/problems/generators/AbacusGenerators.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

const std::string kSources = std::string(KALVORA_SOURCE_DIR) + "/tools/demo-problem-sets/source";

// The station is built once for the suite and shared by its tests. They only read it, and each
// loads a bank of its own, so their order does not matter.
class DemoProblemSets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = new test::TempDir;
    namespace stdfs = std::filesystem;
    // The folder tree of the sources is kept. Parent folders are made for each file, because
    // directory entries themselves are skipped.
    for (const auto& entry : stdfs::recursive_directory_iterator(kSources)) {
      if (!entry.is_regular_file()) continue;
      std::string target = station_->Path(stdfs::relative(entry.path(), kSources).string());
      fs::MakeDirectories(stdfs::path(target).parent_path().string());
      std::string text = Utf8ToCp932(fs::ReadFile(entry.path().string()).value());
      const std::string suffix = ".records.txt";
      if (target.ends_with(suffix)) {
        // The suffix is cut off to get the installed name: "x.dat.records.txt" becomes "x.dat",
        // written as a record file with kFileKey. Files without the suffix stay text.
        target.resize(target.size() - suffix.size());
        // A failure here ends the set-up at once and leaves the station partly filled, so the
        // tests after it fail as well.
        ASSERT_TRUE(WriteRecordFileAtomic(target, kFileKey, RecordsFromText(text)));
      } else {
        std::string crlf;
        // Puts a CR before every LF, so the sources must have bare LF line ends: a CR LF would
        // come out as CR CR LF. Working on CP932 bytes is sound, as 0x0A is never the second byte
        // of a character.
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        ASSERT_TRUE(fs::WriteFileAtomic(target, crlf));
      }
    }
  }
  static void TearDownTestSuite() { delete station_; }

  static test::TempDir* station_;
};
test::TempDir* DemoProblemSets::station_ = nullptr;

TEST_F(DemoProblemSets, EveryBodyHasThirtyGradesRisingToFifteenThreeDigitNumbers) {
  ProblemBank bank(1);
  ASSERT_TRUE(bank.Load(station_->path()));
  EXPECT_EQ(bank.SetCount(), 6);
  for (int set = 1; set <= 6; ++set) {
    SCOPED_TRACE(set);
    ASSERT_TRUE(bank.SelectSet(set));
    ProblemSetInfo info;
    ASSERT_TRUE(bank.SetInfo(info));
    EXPECT_EQ(info.entryCount, 30);
    EXPECT_EQ(info.questionsPerTest, 10);
    EXPECT_TRUE(info.passMark == 7 || info.passMark == 8);
    // Starting values for the comparisons with the grade before: digits may stay equal from grade
    // to grade, but the level must rise each time, and the first level must be above 0.
    int previousDigits = 1, previousLevel = 0, abacusGrades = 0;
    for (int grade = 1; grade <= 30; ++grade) {
      // Grades count from 1 and the entries from 0, so grade 30 is entry 29.
      const GradeEntry& e = bank.GradeEntries()[grade - 1];
      EXPECT_EQ(e.gradeIndex, grade);
      EXPECT_EQ(e.entryName, GradeNameFromIndex(grade));
      // A null result means the generator type can build questions with these digits and this
      // number count.
      EXPECT_EQ(GeneratorFitProblem(e.generatorType, e.digits, e.numberCount), nullptr) << grade;
      EXPECT_GE(e.digits, previousDigits);
      EXPECT_GT(e.levelNumber, previousLevel);
      // Time 0: the numbers are shown on the abacus, one digit each, in the lowest grades only.
      if (e.totalMs == 0) {
        ++abacusGrades;
        EXPECT_LE(grade, 2);
        EXPECT_EQ(e.digits, 1);
      } else {
        EXPECT_GT(e.totalMs, 0);
      }
      if (grade <= 10) {
        EXPECT_EQ(e.digits, 1);
        EXPECT_TRUE(IsAbacusGeneratorType(e.generatorType)) << grade;
      }
      previousDigits = e.digits;
      previousLevel = e.levelNumber;
    }
    EXPECT_GE(abacusGrades, 1) << "a new candidate meets the abacus presentation";
    const GradeEntry& top = bank.GradeEntries()[29];
    EXPECT_EQ(top.digits, 3);
    EXPECT_EQ(top.numberCount, 15);
    // Fifteen numbers in at most 3000 ms leave no more than 200 ms for each.
    EXPECT_LE(top.totalMs, 3000);
  }
}

TEST_F(DemoProblemSets, EveryGradeGeneratesAndFallsBackOnlyWhereQuestionsRunOut) {
  ProblemBank bank(1);
  ASSERT_TRUE(bank.Load(station_->path()));
  for (int set = 1; set <= 3; ++set) {
    ASSERT_TRUE(bank.SelectSet(set));
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      // Seeded anew for each round, so a failure can be repeated from the set, the seed and the
      // grade.
      bank.Seed(seed);
      for (GradeIndex grade = 1; grade <= 30; ++grade) {
        ASSERT_TRUE(bank.GenerateTest(grade)) << set << " " << grade;
        // Type 119 knows only four questions: ten cannot all differ, so pass A repeats them.
        const bool fewQuestions = bank.GradeEntries()[grade - 1].generatorType == 119;
        EXPECT_EQ(bank.LastGeneration().fellBackToA, fewQuestions) << set << " " << grade;
        if (bank.GradeEntries()[grade - 1].designatedCount > 0) {
          // Pass B shows that the grade's designated file was found and had lines that fit. A
          // missing or unfitting file would give pass C.
          EXPECT_EQ(bank.LastGeneration().pass, 'B') << set << " " << grade;
          EXPECT_EQ(bank.Generator().skippedDesignatedLines(), 0);
        }
      }
    }
  }
}

TEST_F(DemoProblemSets, DemoBodysTenthKyuIsWhollyDesignated) {
  ProblemBank bank(1);
  ASSERT_TRUE(bank.Load(station_->path()));
  ASSERT_TRUE(bank.SelectSet(3));
  // Grade names are CP932 in the program, so the name is converted before it is looked up.
  ASSERT_TRUE(bank.GenerateTest(GradeIndexFromName(Utf8ToCp932("１０級"))));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(bank.LastGeneration().designatedSlot[i]);
}

TEST_F(DemoProblemSets, ProfileFormStartsTheDemoBodyAtTheLowestGrade) {
  ProblemBank bank(1);
  ProfileForm form;
  // Fills both the bank and the form, which SelectStartupTest then needs together.
  LoadProblemFiles(bank, form, station_->path());
  EXPECT_EQ(form.CurrentName(), Utf8ToCp932("標準"));
  StartupTestValues v = SelectStartupTest(form, bank, 3);
  EXPECT_EQ(v.setNumber, 3);
  EXPECT_EQ(v.presetBySecond, 1);
  EXPECT_EQ(v.presetByFirst, 1);
  EXPECT_TRUE(v.firstSpecFound);
  EXPECT_EQ(v.firstSpec.numberCount, 3);
  EXPECT_DOUBLE_EQ(v.msPerNumber, 0.0);  // ２０級 is presented on the abacus
}

}  // namespace
}  // namespace kalvora
