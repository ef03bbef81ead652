// Assembling a whole test: the three passes, designated questions and fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/assembly/StationFixture.h"
#include "core/problems/generators/QuestionFill.h"

namespace kalvora {
namespace {

using test::GradeLine;
using test::SetRecords;

// The numbers of a question start at values[1], so n numbers are the elements 1 to n.
std::vector<int> Numbers(const Question& q, int n) {
  return std::vector<int>(q.values.begin() + 1, q.values.begin() + 1 + n);
}

class GenerateTestTest : public ::testing::Test {
 protected:
  // One set of `questions` questions with the given grade lines; grades in order from 1.
  void Install(int questions, const std::vector<std::string>& lines) {
    station.WriteSetList({{"S.dat", 1}});
    station.WriteSet("S.dat", SetRecords(questions, 1, lines));
    // ASSERT_TRUE leaves only this helper: after a failed load the calling test still goes on,
    // with an unloaded bank.
    ASSERT_TRUE(bank.Load(station.root()));
  }
  // Copies the stored test out of the bank. A helper that returns a value cannot use ASSERT, so a
  // failed copy is reported and leaves a default question in its place.
  std::vector<Question> Test(int questions) {
    std::vector<Question> test(questions);
    for (int i = 0; i < questions; ++i) EXPECT_TRUE(bank.CopyQuestion(i, test[i]));
    return test;
  }

  test::StationFixture station;
  ProblemBank bank{7};
};

TEST_F(GenerateTestTest, OneDigitOneNumberMayRepeatButNeverTwiceInARow) {
  // The arguments of GradeLine are the grade, digits, number count, total time in ms, generator
  // type and designated count. One number of one digit allows only nine questions, so ten slots
  // cannot all differ and just neighbours are compared.
  Install(10, {GradeLine(1, 1, 1, 1000, 1, 3)});
  station.WriteDesignated("Md01001.dat", "t\n5\n");  // pass A ignores designated questions
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    bank.Seed(seed);
    ASSERT_TRUE(bank.GenerateTest(1));
    EXPECT_EQ(bank.LastGeneration().pass, 'A');
    auto test = Test(10);
    for (int i = 0; i < 10; ++i) {
      EXPECT_GE(test[i].sum(), 1);
      EXPECT_LE(test[i].sum(), 9);
      if (i > 0) {
        EXPECT_NE(test[i].sum(), test[i - 1].sum());
      }
      seen.insert(test[i].sum());
    }
  }
  // 2000 questions over all seeds must bring up each digit from 1 to 9.
  EXPECT_EQ(seen.size(), 9u);
}

TEST_F(GenerateTestTest, DesignatedQuestionsFillKRandomSlotsAndTheRestDiffer) {
  Install(10, {GradeLine(1, 2, 3, 3000, 1, 3)});
  // Negative numbers: the balanced generator never makes these.
  station.WriteDesignated("Md01001.dat", "title\n10\t-1\t1\n20\t-2\t2\n30\t-3\t3\n40\t-4\t4\n");
  std::set<int> designatedSlots;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    bank.Seed(seed);
    ASSERT_TRUE(bank.GenerateTest(1));
    const auto& stats = bank.LastGeneration();
    EXPECT_EQ(stats.pass, 'B');
    auto test = Test(10);
    int designated = 0;
    for (int i = 0; i < 10; ++i) {
      // The negative second number tells a question of the file from a generated one,
      // independently of what the statistics claim.
      bool fromFile = test[i].values[2] < 0;
      EXPECT_EQ(fromFile, stats.designatedSlot[i]) << i;
      if (fromFile) {
        ++designated;
        designatedSlots.insert(i);
        // In each line of the file the second and third numbers cancel out, as in 20, -2, 2, so
        // the sum must equal the first number.
        EXPECT_EQ(test[i].sum(), test[i].values[1]);
      }
      for (int j = 0; j < i; ++j) {
        // A pair is compared when at least one of the two was generated, so a generated question
        // may repeat neither another generated one nor one from the file.
        if (!stats.designatedSlot[i] || !stats.designatedSlot[j]) {
          EXPECT_FALSE(SameQuestion(test[i], test[j], 3)) << i << " " << j;
        }
      }
    }
    EXPECT_EQ(designated, 3);
  }
  EXPECT_EQ(designatedSlots.size(), 10u);  // every slot can hold one
}

TEST_F(GenerateTestTest, DesignatedCountOfAtLeastQGivesOnlyFileQuestions) {
  // For five questions, one grade asks for exactly five designated ones and the other for nine,
  // more than there are slots.
  Install(5, {GradeLine(1, 1, 2, 2000, 1, 5), GradeLine(2, 1, 2, 2000, 1, 9)});
  // The six lines have the sums 3, 7, 11, 15, 10 and 5, all different, so five different sums
  // prove five different lines.
  const std::string file = "t\n1\t2\n3\t4\n5\t6\n7\t8\n9\t1\n2\t3\n";
  station.WriteDesignated("Md01001.dat", file);
  station.WriteDesignated("Md01002.dat", file);
  for (GradeIndex grade : {1, 2}) {
    ASSERT_TRUE(bank.GenerateTest(grade));
    std::set<int> sums;
    for (const auto& q : Test(5)) sums.insert(q.sum());
    EXPECT_EQ(sums.size(), 5u);  // five of the six, all distinct
    for (int s : sums) EXPECT_TRUE(s == 3 || s == 7 || s == 11 || s == 15 || s == 10 || s == 5);
  }
}

TEST_F(GenerateTestTest, OneDesignatedQuestionIsUsedEveryTime) {
  // Ten slots and a single line in the file: the rule that neighbours differ does not hold for
  // designated questions.
  Install(10, {GradeLine(1, 2, 3, 3000, 1, 10)});
  station.WriteDesignated("Md01001.dat", "only one\n12\t-5\t7\n");
  ASSERT_TRUE(bank.GenerateTest(1));
  for (const auto& q : Test(10)) {
    EXPECT_EQ(Numbers(q, 3), (std::vector<int>{12, -5, 7}));
    EXPECT_EQ(q.sum(), 14);
    // The digits are stored without the sign: 12 gives ones 2 and tens 1, and -5 gives ones 5. A
    // place the number does not have holds kNoDigit, not 0.
    EXPECT_EQ(q.ones[1], 2);
    EXPECT_EQ(q.tens[1], 1);
    EXPECT_EQ(q.upper[1], kNoDigit);
    EXPECT_EQ(q.ones[2], 5);
    EXPECT_EQ(q.tens[2], kNoDigit);
  }
}

TEST_F(GenerateTestTest, FourDesignatedQuestionsForSixSlotsRepeatTheSameOrder) {
  Install(10, {GradeLine(1, 1, 2, 2000, 1, 6)});
  station.WriteDesignated("Md01001.dat", "t\n1\t-1\n2\t-1\n3\t-1\n4\t-1\n");
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    bank.Seed(seed);
    ASSERT_TRUE(bank.GenerateTest(1));
    // slotOrder lists the slots in the order they are filled. Positions 0 to 3 take the four lines
    // in some order. Positions 4 and 5 start over, with the lines of positions 0 and 1.
    const auto& order = bank.LastGeneration().slotOrder;
    auto test = Test(10);
    std::set<int> firstFour;
    for (int p = 0; p < 4; ++p) firstFour.insert(test[order[p]].values[1]);
    EXPECT_EQ(firstFour, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(test[order[4]].values[1], test[order[0]].values[1]);
    EXPECT_EQ(test[order[5]].values[1], test[order[1]].values[1]);
  }
}

TEST_F(GenerateTestTest, MissingEmptyOrUnfittingDesignatedFileFallsBackToPassC) {
  // Grade 1 has no file, the file of grade 2 has no questions, and the lines for grade 3 have two
  // and four numbers where the grade takes three.
  Install(4, {GradeLine(1, 1, 3, 3000, 1, 2), GradeLine(2, 1, 3, 3000, 1, 2),
              GradeLine(3, 1, 3, 3000, 1, 2)});
  station.WriteDesignated("Md01002.dat", "title only\n! and a comment\n");
  station.WriteDesignated("Md01003.dat", "wrong counts\n1\t2\n1\t2\t3\t4\n");
  for (GradeIndex grade : {1, 2, 3}) {
    ASSERT_TRUE(bank.GenerateTest(grade));
    EXPECT_EQ(bank.LastGeneration().pass, 'C') << grade;
  }
  // These are the two lines of grade 3.
  EXPECT_EQ(bank.Generator().skippedDesignatedLines(), 2);
}

TEST_F(GenerateTestTest, PassesBAndCFallBackToAAfter200Refusals) {
  // Type 121 knows ten questions: twenty distinct ones cannot be found.
  Install(20, {GradeLine(1, 1, 2, 2000, 121, 0), GradeLine(2, 1, 2, 2000, 121, 1)});
  // Grade 1 has no designated questions and starts without a file, while grade 2 starts with this
  // one. Both run out of distinct questions and must end in pass A.
  station.WriteDesignated("Md01002.dat", "t\n9\t9\n");
  for (GradeIndex grade : {1, 2}) {
    ASSERT_TRUE(bank.GenerateTest(grade));
    const auto& stats = bank.LastGeneration();
    EXPECT_EQ(stats.pass, 'A');
    EXPECT_TRUE(stats.fellBackToA);
    EXPECT_GE(stats.refusedAttempts, 200);
    auto test = Test(20);
    // Pass A compares a question only with the one before it, which is why twenty slots can be
    // filled from ten questions.
    for (int i = 1; i < 20; ++i) EXPECT_FALSE(SameQuestion(test[i], test[i - 1], 2)) << i;
    for (const auto& q : test) EXPECT_NE(q.values[1], 9);  // the designated part was dropped
  }
}

TEST_F(GenerateTestTest, PassAGivesUpAfter200Refusals) {
  // No numbers: every question is the same empty one.
  Install(3, {GradeLine(1, 1, 0, 1000, 1, 0), GradeLine(2, 1, 3, 3000, 121, 0)});
  // The second question always equals the first, which even pass A refuses, and there is no
  // further pass to fall back to.
  EXPECT_FALSE(bank.GenerateTest(1));
  EXPECT_EQ(bank.LastGeneration().refusedAttempts, 200);
  // A generator that cannot build the grade's questions fails them all.
  EXPECT_FALSE(bank.GenerateTest(2));
  // 200 failures in the first pass and 200 more after falling back to pass A. Questions that
  // cannot be built are counted apart from refused ones.
  EXPECT_EQ(bank.LastGeneration().failedQuestions, 400);
  EXPECT_TRUE(bank.LastGeneration().fellBackToA);
}

// A clock that moves on by `step` ms at every reading, as if each question took that long.
class SteppingClock : public Clock {
 public:
  explicit SteppingClock(uint32_t step) : step_(step) {}
  uint32_t NowMs() override { return now_ += step_; }
  void WaitMs(uint32_t ms) override { now_ += ms; }

 private:
  uint32_t step_;
  // 256 ms before the 32-bit wrap, so elapsed time must come from an unsigned difference.
  // Comparing the readings themselves would go wrong at the wrap.
  uint32_t now_ = 0xFFFFFF00u;  // wraps during the build
};

TEST_F(GenerateTestTest, TheTimeBudgetStopsAHardLineAndLeavesTheQuestionsOfOthersAlone) {
  Install(20, {GradeLine(1, 3, 15, 4000, 1, 0), GradeLine(2, 1, 2, 2000, 121, 0)});
  // A twin with the same files and seeds but no budget, to show what the questions would be
  // without the clock.
  ProblemBank unbounded{7};
  ASSERT_TRUE(unbounded.Load(station.root()));
  SteppingClock clock(1);
  bank.SetTimeBudget(&clock, 100);
  for (uint32_t seed : {1u, 2u, 3u}) {
    bank.Seed(seed);
    unbounded.Seed(seed);
    ASSERT_TRUE(bank.GenerateTest(1));
    ASSERT_TRUE(unbounded.GenerateTest(1));
    EXPECT_FALSE(bank.LastGeneration().timedOut);
    // The same draws: the budget only watches.
    for (int i = 0; i < 20; ++i) {
      Question a, b;
      ASSERT_TRUE(bank.CopyQuestion(i, a) && unbounded.CopyQuestion(i, b));
      EXPECT_TRUE(SameQuestion(a, b, 15)) << seed << " " << i;
    }
  }
  // Twenty distinct questions of a type that knows ten: without a budget the
  // build gives up after its attempts and falls back; with one it stops in time.
  EXPECT_FALSE(bank.GenerateTest(2));
  const GenerationStats& stats = bank.LastGeneration();
  EXPECT_TRUE(stats.timedOut);
  EXPECT_FALSE(stats.fellBackToA);
  // The clock moves 1 ms a reading, so the build must notice the spent budget of 100 ms within two
  // more readings.
  EXPECT_GE(stats.elapsedMs, 100u);
  EXPECT_LE(stats.elapsedMs, 102u);
  // Stopped before the 200 refusals that would otherwise have started pass A.
  EXPECT_LT(stats.refusedAttempts, 200);
}

TEST_F(GenerateTestTest, UnknownGradeFailsAndKeepsTheStoredTest) {
  // Two lines make entryCount 2, so the line for grade 3 is there but out of range.
  Install(5, {GradeLine(1, 2, 4, 3000, 1, 0), GradeLine(3, 2, 4, 3000, 1, 0)});
  ASSERT_TRUE(bank.GenerateTest(1));
  auto before = Test(5);
  EXPECT_FALSE(bank.GenerateTest(2));  // no line
  EXPECT_FALSE(bank.GenerateTest(3));  // a line, but outside 1..entryCount = 2
  EXPECT_FALSE(bank.GenerateTest(0));
  auto after = Test(5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameQuestion(before[i], after[i], 4));
  Question q;
  // The bank has the slots 0 to 19, whatever the length of the test, so 20 and -1 are refused
  // while slot 5 of a test of five can be read.
  EXPECT_FALSE(bank.CopyQuestion(20, q));
  EXPECT_FALSE(bank.CopyQuestion(-1, q));
  // Slots past the test's questions are cleared.
  ASSERT_TRUE(bank.CopyQuestion(5, q));
  EXPECT_EQ(q.values[1], 0);
}

TEST_F(GenerateTestTest, SameSeedGivesTheSameTest) {
  Install(10, {GradeLine(1, 3, 15, 4000, 1, 0)});
  bank.Seed(99);
  ASSERT_TRUE(bank.GenerateTest(1));
  auto first = Test(10);
  // Generating uses up random numbers, so the seed must be set again to get the same test.
  bank.Seed(99);
  ASSERT_TRUE(bank.GenerateTest(1));
  auto second = Test(10);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(SameQuestion(first[i], second[i], 15));
}

TEST_F(GenerateTestTest, CountsAboveThirtyAndTestsAboveTwentyAreCut) {
  // Each value is past a limit: 25 questions are cut to 20, 40 numbers to 30, and 7 digits become
  // one.
  Install(25, {GradeLine(1, 2, 40, 9000, 1, 0), GradeLine(2, 7, 5, 9000, 1, 0)});
  ASSERT_TRUE(bank.GenerateTest(2));  // digits other than 1..3 generate one digit
  for (const auto& q : Test(20)) {
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(q.tens[i], kNoDigit);
  }
  ASSERT_TRUE(bank.GenerateTest(1));
  for (const auto& q : Test(20)) {
    int sum = 0;
    for (int i = 1; i <= 30; ++i) {
      // An unfilled place would hold less than 10, so this shows that all thirty numbers were
      // made.
      EXPECT_GE(q.values[i], 10);
      sum += q.values[i];
    }
    // Equal sums show that nothing past the thirtieth number was added.
    EXPECT_EQ(q.sum(), sum);
  }
}

}  // namespace
}  // namespace kalvora
