// The exam run around the flash: start screen, titles, cues, answer entry,
// judging, leaving, the abacus hook, and the flow with stand-in screens.
#include <gtest/gtest.h>

#include "core/app/ScreenFlow.h"
#include "core/exam/ExamFakes.h"

namespace kalvora {
namespace {

using test::DisplayEvent;
using test::ExamRig;

// From the answer cue of the current question to the title of the next.
void AnswerWith(ExamRig& rig, const std::string& keys) {
  // Keys typed before the answer cue are dropped, so the flash and the cue pass must come first.
  // The next title is not drawn here: the caller makes that pass, or the one that finishes the
  // test.
  rig.RunFlash();
  rig.Pass(1);  // answer cue
  rig.Type(keys);
  rig.Press(ExamKey::kEnter);
  rig.Pass(1);  // judge
  rig.Pass(1);  // advance
}

TEST(ExamRun, StartPreparesTheTestAroundTheStartScreen) {
  ExamRig rig;
  rig.Define({1, 2}, 2000, 10);
  // With the parity inverted beforehand, the check for 0 further down proves that the start sets
  // the pages right and does not just leave them as they were.
  rig.display.InvertParity();  // the menu left the odd page in front
  ASSERT_TRUE(rig.Start("５級"));
  EXPECT_EQ(rig.display.log, "C|F|F|C|C|") << "black page back, backdrop, screen, black";
  EXPECT_EQ(rig.display.parity(), 0);
  EXPECT_EQ(rig.sound.log, std::vector<std::string>{"stop"});
  EXPECT_EQ(rig.screens.starts, 1);
  EXPECT_EQ(rig.questions.generated, std::vector<GradeIndex>{16});
  EXPECT_EQ(rig.engine->currentGrade(), 16);
  EXPECT_EQ(rig.engine->spec().totalMs, 2000);
  EXPECT_EQ(rig.engine->header().questionsPerTest, 10);

  // Cancelled on the start screen: back to the menu with a fresh count.
  rig.screens.proceed = false;
  // A failed lookup does not stop the start by itself, as the next test shows; the false result
  // comes from the start screen not going on.
  rig.questions.specKnown = false;
  EXPECT_FALSE(rig.engine->ExamStart(Utf8ToCp932("初段")));
  EXPECT_EQ(rig.engine->questionNumber(), 0);
  EXPECT_EQ(rig.engine->correctCount(), 0);
  EXPECT_EQ(rig.engine->spec().totalMs, 2000) << "a failed lookup keeps the grade's parameters held";
}

TEST(ExamRun, ALineThatCannotBeBuiltRefusesTheStartWithItsSetAndGrade) {
  ExamRig rig;
  rig.Define({1, 2}, 2000, 10);
  rig.questions.header.setNumber = 3;
  rig.questions.header.title1 = Utf8ToCp932("検定");
  // The grade is still known here, so the engine tries to build its questions and fails. It
  // reports the set number, the title and the grade name, and must do so before the start screen
  // appears.
  rig.questions.buildable = false;
  rig.display.InvertParity();
  EXPECT_FALSE(rig.Start("５級"));
  EXPECT_EQ(rig.screens.failures,
            (std::vector<GenerationFailure>{{3, Utf8ToCp932("検定"), Utf8ToCp932("５級")}}));
  EXPECT_EQ(rig.screens.starts, 0) << "no start screen";
  EXPECT_EQ(rig.display.log, "C|C|C|") << "both pages black for the menu";
  EXPECT_EQ(rig.display.parity(), 0);

  // A grade without a line keeps running on the questions held, as before.
  rig.questions.specKnown = false;
  // The questions still cannot be built, yet the start succeeds: with no line for the grade
  // nothing is generated, so no second failure is reported.
  EXPECT_TRUE(rig.Start("５級"));
  EXPECT_EQ(rig.screens.failures.size(), 1u);
}

// Each question takes a title pass, a start cue pass, the flash, then a pass each for the answer
// cue, judging and advancing. The sum is 9, so "9" and "0009" are right and "8" is wrong, leaving
// two correct answers.
TEST(ExamRun, NQuestionsShowNTitlesAndEndAfterTheNthJudgement) {
  ExamRig rig;
  rig.Define({5, 3, 1}, 1500, 3);
  rig.Start();
  EXPECT_EQ(rig.Pass(), ExamStepResult::kContinue);
  ASSERT_EQ(rig.screens.titles.size(), 1u);
  EXPECT_EQ(rig.screens.titles[0], (TitleInfo{1, 1, 3, 1500, 2000}));
  EXPECT_EQ(rig.sound.log.back(), "opening") << "before the first title";

  rig.Pass();  // start cue
  AnswerWith(rig, "9");
  rig.Pass();  // title 2
  rig.Pass();
  AnswerWith(rig, "8");
  rig.Pass();  // title 3
  rig.Pass();
  AnswerWith(rig, "0009");
  EXPECT_EQ(rig.screens.titles.size(), 3u);
  EXPECT_EQ(rig.screens.titles[2].questionNumber, 3);
  // The end is reported by the pass that would otherwise show a fourth title, not by the last
  // judgement or the advance after it.
  EXPECT_EQ(rig.Pass(), ExamStepResult::kFinished);
  EXPECT_EQ(rig.screens.titles.size(), 3u) << "no fourth title";
  EXPECT_EQ(rig.sound.Count("opening"), 1);
  EXPECT_EQ(rig.sound.Count("start"), 3);
  EXPECT_EQ(rig.engine->correctCount(), 2);
  EXPECT_EQ(rig.engine->score(), 20);
  EXPECT_FALSE(rig.engine->passed());
  EXPECT_FALSE(rig.engine->OnKeyDown(ExamKey::Digit(1)));
}

TEST(ExamRun, EachQuestionStartsLockedWithAnEmptyAnswer) {
  ExamRig rig;
  rig.Define({2, 2}, 1000, 2);
  rig.Start();
  rig.Pass();
  rig.Pass();
  rig.RunFlash();
  rig.Pass(1);
  // The sum is 4, so this answer is wrong on purpose. The text stays readable after Enter and is
  // emptied by the judging pass.
  rig.Type("3");
  rig.Press(ExamKey::kF5);
  rig.Press(ExamKey::kEnter);
  rig.Type("1");  // after Enter: judging, no editing
  EXPECT_EQ(rig.engine->answerText(), "3");
  rig.Pass(1);
  EXPECT_EQ(rig.engine->answerText(), "") << "a wrong answer is emptied";
  rig.Pass(1);
  rig.Pass(1);  // title 2
  // Typed while the title is up, when the entry is locked; without the lock this digit would end
  // up in the answer to question 2.
  rig.Type("4");
  EXPECT_EQ(rig.engine->answerText(), "");
  rig.Pass(1);  // start cue
  rig.RunFlash();
  rig.Pass(1);
  EXPECT_EQ(Cp932ToUtf8(rig.display.LastFrame()->texts[1].text).find("制限時間"), 13u)
      << "F5 of the last question is forgotten";
}

TEST(ExamRun, AnswersAreJudgedAsSignedNumbers) {
  struct Case {
    std::vector<int> numbers;
    std::string keys;
    bool right;
  };
  // A lone "-" is wrong even though the sum is 0, because it has no digit, while "-0" is right.
  // "1-2" is read as 1 and so misses 12.
  const Case cases[] = {
      {{5, 7}, "0012", true}, {{3, -3}, "-0", true}, {{5, 7}, "12-", true},  {{5, 7}, "", false},
      {{3, -3}, "-", false},  {{5, -9}, "-4", true}, {{5, 7}, "1-2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + c.keys + '"');
    ExamRig rig;
    rig.Define(c.numbers, 1000);
    rig.StartToFlash();
    rig.RunFlash();
    rig.Pass(1);
    rig.Type(c.keys);
    EXPECT_EQ(rig.engine->answerText(), c.keys);
    rig.Press(ExamKey::kEnter);
    rig.Pass(1);
    EXPECT_EQ(rig.display.log.substr(rig.display.log.size() - 4), "C|C|") << "judging blanks both";
    // Enter has already left the answer phase, so a single pass judges and moves on without
    // waiting for the time limit.
    EXPECT_EQ(rig.engine->subState(), ExamEngine::kAdvance) << "Enter judges at once";
    EXPECT_EQ(rig.engine->correctCount(), c.right ? 1 : 0);
  }
}

TEST(ExamRun, AnswerLimitCountsDownFromFiveAndJudgesWhatWasTyped) {
  ExamRig rig;
  rig.Define({4, 4}, 1000);
  rig.StartToFlash();
  rig.RunFlash();
  rig.Pass(1);
  const uint32_t cue = rig.clock.now;
  rig.Type("8");
  std::map<int, int> shown;  // remaining seconds → passes showing it
  while (rig.engine->subState() == ExamEngine::kFlashAndAnswer) {
    const DisplayEvent* frame = rig.display.LastFrame();
    // The countdown label starts at byte 13, and the 15 bytes after that are five characters of
    // three bytes each in UTF-8. Skipping both leaves the remaining seconds at the front for stoi.
    ++shown[std::stoi(Cp932ToUtf8(frame->texts[1].text).substr(13 + 15))];
    rig.display.Forget();
    rig.Pass(1);
  }
  EXPECT_EQ(rig.clock.now - cue, 5001u) << "judged once more than 5000 ms have passed";
  // A second is shown until it is fully used up: 0 to 999 ms after the cue show 5, and 4000 to
  // 4999 show 1. That makes 1000 passes for each value.
  for (int s = 5; s >= 1; --s) EXPECT_EQ(shown[s], 1000) << s;
  EXPECT_LE(shown[0], 1) << "at most the single millisecond at exactly 5000";
  // When the limit runs out, the pass that notices it leaves the answer phase, and judging what
  // was typed takes this further pass.
  rig.Pass(1);
  EXPECT_EQ(rig.engine->correctCount(), 1);
}

TEST(ExamRun, CuesInTheirOrderAndTheFlashBeginsAfterTheStartCue) {
  ExamRig rig;
  rig.Define({1, 1}, 1000);
  rig.Start();
  rig.Pass();
  const uint32_t beforeCue = rig.clock.now;
  rig.Pass();
  // Base plus one blank is the due time of number 1, so the flash is timed from the end of the
  // start cue and not from the pass that asked for it.
  EXPECT_EQ(rig.engine->flash().base() + rig.engine->pace().blankMs,
            beforeCue + test::kFakeStartCueMs);
  rig.RunFlash();
  rig.Pass(1);
  EXPECT_EQ(rig.sound.log,
            (std::vector<std::string>{"stop", "opening", "start", "number", "number", "answer"}));
  EXPECT_EQ(rig.sound.numberCueTimes.front(), beforeCue + test::kFakeStartCueMs);
}

// An output that takes 30 ms: the start cue is asked for 30 ms ahead, number 1
// comes when the cue's pause after that is over, and every number cue is asked
// for before the flash, for the moment its number is shown.
TEST(ExamRun, CuesAreAskedForAheadAndEachNumberComesAtItsCue) {
  ExamRig rig;
  rig.sound.leadMs = 30;
  rig.Define({1, 2, 3}, 2000);
  rig.Start();
  rig.Pass();
  const uint32_t entry = rig.clock.now;
  rig.Pass();
  EXPECT_EQ(rig.sound.startCueTimes, std::vector<uint32_t>{entry + 30});
  // The start cue pass itself waits, moving the fake clock, and returns kLoopHandOverMs before
  // number 1 is due. The loop covers the rest by waiting for the due time checked next.
  EXPECT_EQ(rig.clock.now + ExamEngine::kLoopHandOverMs, entry + 30 + test::kFakeStartCueMs)
      << "waited for number 1 up to the loop's part";
  EXPECT_EQ(rig.engine->NextDueTime(), entry + 30 + test::kFakeStartCueMs);
  EXPECT_EQ(rig.sound.numberCueTimes.size(), 3u) << "all asked for before number 1";
  rig.RunFlash();
  std::vector<uint32_t> shown;
  for (const test::DisplayEvent& n : rig.display.Of(test::DisplayEvent::kNumber))
    shown.push_back(n.time);
  // Comparing the two lists shows that the output's lead moves picture and sound together: the
  // cues are asked for early, but for the very moments at which the numbers are shown.
  EXPECT_EQ(shown, rig.sound.numberCueTimes);
  EXPECT_EQ(shown.front(), entry + 30 + test::kFakeStartCueMs);
}

TEST(ExamRun, LeavingTheFlashDropsTheCuesStillToCome) {
  for (ExamKey::Kind key : {ExamKey::kF6, ExamKey::kEscape}) {
    ExamRig rig;
    rig.Define({1, 2, 3}, 2000);
    rig.StartToFlash();
    rig.Pass();  // number 1
    EXPECT_EQ(rig.sound.Count("cancel"), 0);
    // No pass follows the key, so the cancel must come from the key handler. Cues are asked for
    // before the flash and would otherwise go on sounding after the run was left.
    rig.Press(key);
    EXPECT_EQ(rig.sound.Count("cancel"), 1);
  }
}

// Keeps the calls in order as kind, value and total, so that one comparison covers both the
// sequence and the running sums.
struct RecordingPresentation : AbacusPresentation {
  std::vector<std::tuple<PresentKind, int, int>> calls;
  void PresentNumber(PresentKind kind, int value, int total) override {
    calls.emplace_back(kind, value, total);
  }
};

TEST(ExamRun, TimeZeroPresentsEachNumberAndSkipsTheStartCue) {
  for (bool attached : {true, false}) {
    SCOPED_TRACE(attached ? "presentation" : "none attached");
    ExamRig rig;
    RecordingPresentation presentation;
    rig.Define({5, -2, -1, 3}, 0);
    // Without a presentation the run must take the same number of passes and still judge the
    // answer, so the checks outside the attached branches hold for both cases.
    if (attached) rig.Engine().SetPresentation(&presentation);
    rig.StartToFlash();
    EXPECT_EQ(rig.sound.Count("start"), 0);
    for (int i = 0; i < 5; ++i) rig.Pass(1);  // four numbers, then past the count
    EXPECT_EQ(rig.sound.Count("answer"), 0);
    rig.Pass(1);
    EXPECT_EQ(rig.sound.Count("answer"), 1);
    EXPECT_TRUE(rig.display.Of(DisplayEvent::kNumber).empty()) << "nothing is flashed";
    using K = PresentKind;
    if (attached) {
      // The total is the sum before the number is applied: 0, then 5, then 5 - 2 = 3, then 3 - 1 =
      // 2. The last 3 brings it to 5, the answer typed below.
      EXPECT_EQ(
          presentation.calls,
          (std::vector<std::tuple<K, int, int>>{
              {K::kFirst, 5, 0}, {K::kMiddle, -2, 5}, {K::kMiddle, -1, 3}, {K::kLast, 3, 2}}));
    }
    rig.Type("5");
    rig.Press(ExamKey::kEnter);
    rig.Pass(1);
    EXPECT_EQ(rig.engine->correctCount(), 1);
  }
}

// The frame's side of the flow, wired to the engine as CMainFrame does.
struct EngineHost : FlowHost {
  ExamEngine& engine;
  std::string grade = Utf8ToCp932("２０級");
  int menus = 0;
  // Stays at -1 until the result screens are reached, which is what ends the loop of the test
  // below; a count of 0 would be a real result.
  int results = -1;
  explicit EngineHost(ExamEngine& e) : engine(e) {}
  MenuOutcome ShowMainMenu() override {
    // Starts one exam on the first visit and quits on any later one, so the flow cannot begin a
    // second test.
    return ++menus == 1 ? MenuOutcome::kStartExam : MenuOutcome::kQuit;
  }
  void ResetExamTimes() override { engine.ResetTimes(); }
  bool ExamStart() override { return engine.ExamStart(grade); }
  void EnterExamRun() override { engine.EnterExamRun(); }
  ExamStepResult ExamStep() override { return engine.ExamStep(); }
  bool ShowResultScreens() override {
    results = engine.correctCount();
    return false;
  }
  void StopSound() override {}
  void RequestClose() override {}
};

TEST(ExamRun, TheFlowRunsAWholeTestWithStandInScreens) {
  test::FakeClock clock;
  test::RecordingDisplay display(clock);
  test::RecordingSound sound(clock);
  ImmediateExamScreens screens;
  test::FakeQuestions questions;
  questions.header.questionsPerTest = 3;
  questions.spec.numberCount = 3;
  questions.spec.totalMs = 2000;
  questions.test = {test::MakeQuestion({1, 2, 3}), test::MakeQuestion({4, 4, 4}),
                    test::MakeQuestion({9, 9, 9})};
  ExamEngine engine({clock, display, sound, screens, questions}, {});
  EngineHost host(engine);
  ScreenFlow flow(host, display);

  int typed = 0;
  for (int i = 0; i < 100000 && host.results < 0; ++i) {
    flow.Step();
    clock.now += 1;
    // The answer cue count exceeds the number of answers given just once per question, after its
    // cue, so each sum is typed one time and not into a locked entry. It also keeps the index into
    // the three sums in range.
    const bool answering = engine.subState() == ExamEngine::kFlashAndAnswer &&
                           engine.flash().numberIndex() > 3 && sound.Count("answer") > typed;
    if (answering) {
      const int sums[] = {6, 12, 27};
      for (char c : std::to_string(sums[typed])) engine.OnKeyDown(ExamKey::Digit(c - '0'));
      engine.OnKeyDown(ExamKey{ExamKey::kEnter});
      ++typed;
    }
  }
  // Three correct answers show that the counts were still held when the result screens asked for
  // them.
  EXPECT_EQ(host.results, 3);
  EXPECT_EQ(flow.state(), ScreenFlow::kMainMenu);
}

}  // namespace
}  // namespace kalvora
