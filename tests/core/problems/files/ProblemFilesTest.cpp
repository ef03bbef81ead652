// The set list, set files and designated-question files as plain records/text.
#include <gtest/gtest.h>

#include "core/problems/files/DesignatedQuestions.h"
#include "core/problems/files/ProblemSet.h"
#include "core/problems/files/SetList.h"

namespace kalvora {
namespace {

TEST(SetList, StoresOnlyTheDeclaredNumberOfSetsAfterTheDeclaration) {
  auto entries =
      ParseSetList({"$8\tearly\tEARLY.dat\t9\r\n", "$9\t2\r\n", "comment", "$8\tA\tSET1.dat\t1\r\n",
                    "$8\tB\tSET2.dat\t4", "$8\tC\tSET3.dat\t3"});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].fileName, "SET1.dat");
  EXPECT_EQ(entries[0].setNumber, 1);
  EXPECT_EQ(entries[1].fileName, "SET2.dat");
  EXPECT_EQ(entries[1].setNumber, 4);
}

TEST(SetList, KeepsAtMostTenSetsAndCutsLongNames) {
  std::vector<std::string> records = {"$9\t12"};
  for (int i = 1; i <= 12; ++i) records.push_back("$8\tx\t" + std::string(70, 'n') + "\t1");
  auto entries = ParseSetList(records);
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries[0].fileName.size(), 63u);
}

TEST(ProblemSet, ReadsHeaderAndGradeLinesFromRecordFiveOn) {
  ProblemSet set;
  set.title1 = "old";
  ParseProblemSet({"$3\t10\t7\r\n",
                   "1\t1\t4\t4000\t50\t0\t-\tname\t10\t0",  // record 2: too early
                   "!comment that is long enough", "$2\t" + std::string(80, 't'),
                   "2\t2\t5\t5000\t1\t3\tskip\t\x82\x52\x8B\x89\t20\t1\r\n",  // ３級
                   "3\t1\t5\t50000",                                          // 11 bytes
                   "4\t1\t5\t500000"},                                        // 12 bytes
                  set);
  EXPECT_EQ(set.title1, "old");  // no "$1": the earlier title stays
  EXPECT_EQ(set.title2, std::string(63, 't'));
  EXPECT_EQ(set.questionsPerTest, 10);
  EXPECT_EQ(set.passMark, 7);
  ASSERT_EQ(set.entries.size(), 2u);
  const GradeEntry& e = set.entries[0];
  EXPECT_EQ(e.gradeIndex, 2);
  EXPECT_EQ(e.digits, 2);
  EXPECT_EQ(e.numberCount, 5);
  EXPECT_EQ(e.totalMs, 5000);
  EXPECT_EQ(e.generatorType, 1);
  EXPECT_EQ(e.designatedCount, 3);
  EXPECT_EQ(e.entryName, "\x82\x52\x8B\x89");
  EXPECT_EQ(e.levelNumber, 20);
  EXPECT_EQ(e.entryFlag, 1);
  // A short line reads missing fields as 0 and no name.
  EXPECT_EQ(set.entries[1].gradeIndex, 4);
  EXPECT_EQ(set.entries[1].generatorType, 0);
  EXPECT_EQ(set.entries[1].entryName, "");
}

TEST(ProblemSet, HoldsAtMost200GradeLinesAndCutsNamesAt32Bytes) {
  std::vector<std::string> records(4, "!");
  for (int i = 0; i < 210; ++i)
    records.push_back("1\t1\t5\t5000\t1\t0\t-\t" + std::string(40, 'n'));
  ProblemSet set;
  ParseProblemSet(records, set);
  ASSERT_EQ(set.entries.size(), 200u);
  EXPECT_EQ(set.entries[0].entryName.size(), 32u);
}

TEST(DesignatedQuestions, ReadsTitleAndSignedNumbersLikeAtoi) {
  auto d = ParseDesignatedText(
      "! comment\r\nTitle line\r\n\r\n12\t-5\t7\r\n!skipped\n3x\tabc\t+4\n\t\t\n");
  EXPECT_EQ(d.title, "Title line");
  ASSERT_EQ(d.questions.size(), 3u);
  EXPECT_EQ(d.questions[0], (std::vector<int>{12, -5, 7}));
  EXPECT_EQ(d.questions[1], (std::vector<int>{3, 0, 4}));
  EXPECT_TRUE(d.questions[2].empty());
}

TEST(DesignatedQuestions, TakesAtMost50QuestionsOf30NumbersAnd255ByteLines) {
  std::string text = "title\n";
  for (int i = 0; i < 60; ++i) {
    for (int n = 0; n < 40; ++n) text += "1\t";
    text += "\n";
  }
  auto d = ParseDesignatedText(text);
  ASSERT_EQ(d.questions.size(), 50u);
  EXPECT_EQ(d.questions[0].size(), 30u);
  // 255 bytes of "12345678\t" hold 28 full numbers and a cut one.
  std::string longLine;
  for (int n = 0; n < 30; ++n) longLine += "12345678\t";
  auto cut = ParseDesignatedText("t\n" + longLine + "\n");
  ASSERT_EQ(cut.questions.size(), 1u);
  EXPECT_EQ(cut.questions[0].size(), 29u);
  EXPECT_EQ(cut.questions[0].back(), 123);
}

TEST(DesignatedQuestions, QuestionMustMatchTheGradesCountAndStaySmall) {
  EXPECT_EQ(DesignatedQuestionProblem({12, -5, 7}, 3), nullptr);
  EXPECT_NE(DesignatedQuestionProblem({12, -5}, 3), nullptr);
  EXPECT_NE(DesignatedQuestionProblem({12, -5, 7, 1}, 3), nullptr);
  EXPECT_NE(DesignatedQuestionProblem({1, -2147483647 - 1}, 2), nullptr);
  EXPECT_EQ(DesignatedQuestionProblem({9999999, -9999999}, 2), nullptr);
}

}  // namespace
}  // namespace kalvora
