// The engine on a real problem bank: the test it flashes is the one generated.
#include <gtest/gtest.h>

#include "core/exam/ExamFakes.h"
#include "core/exam/ProblemBankSource.h"
#include "core/problems/assembly/StationFixture.h"

namespace kalvora {
namespace {

// Plays a whole test against the bank: the fake clock moves one millisecond per step, and each
// question is answered with the sum the bank itself holds.
TEST(ProblemBankSource, TheEngineFlashesAndJudgesTheGeneratedTest) {
  test::StationFixture station;
  station.WriteSetList({{"SET1.dat", 1}});
  station.WriteSet("SET1.dat", test::SetRecords(3, 2, {test::GradeLine(1, 1, 4, 2000, 0, 0)}));
  ProblemBank bank(7);
  ASSERT_TRUE(bank.Load(station.root()));
  ProblemBankSource source(bank);

  test::FakeClock clock;
  test::RecordingDisplay display(clock);
  test::RecordingSound sound(clock);
  test::FakeScreens screens;
  ExamEngine engine({clock, display, sound, screens, source}, {});
  ASSERT_TRUE(engine.ExamStart(Utf8ToCp932("２０級")));
  EXPECT_EQ(engine.header().questionsPerTest, 3);
  EXPECT_EQ(engine.header().passMark, 2);
  EXPECT_EQ(engine.spec().numberCount, 4);
  engine.EnterExamRun();

  ExamStepResult r = ExamStepResult::kContinue;
  // The bound ends the loop if the engine never finishes; r then still says kContinue and the
  // check below fails.
  for (int i = 0; i < 100000 && r == ExamStepResult::kContinue; ++i) {
    r = engine.ExamStep();
    clock.now += 1;
    // Keys go in once per question: after its own answer cue (the second cue for question 2) and
    // while no digit stands in the answer.
    if (engine.subState() != ExamEngine::kFlashAndAnswer ||
        sound.Count("answer") < engine.questionNumber() || !engine.answerText().empty())
      continue;
    Question q;
    ASSERT_TRUE(bank.CopyQuestion(engine.questionNumber() - 1, q));
    std::vector<test::DisplayEvent> shown = display.Of(test::DisplayEvent::kNumber);
    ASSERT_EQ(shown.size(), 4u * engine.questionNumber());
    // The display keeps the numbers of earlier questions too, so the last four count. With 8
    // shown, k = 1 reads index 4 and k = 4 index 7, against values[1] to values[4].
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(shown[shown.size() - 5 + k].number.value, q.values[k]);
    const std::string sum = std::to_string(q.sum());
    for (char c : sum)
      engine.OnKeyDown(c == '-' ? ExamKey{ExamKey::kMinus} : ExamKey::Digit(c - '0'));
    engine.OnKeyDown(ExamKey{ExamKey::kEnter});
  }
  EXPECT_EQ(r, ExamStepResult::kFinished);
  EXPECT_EQ(screens.titles.size(), 3u);
  EXPECT_EQ(engine.correctCount(), 3);
  EXPECT_TRUE(engine.passed());
}

}  // namespace
}  // namespace kalvora
