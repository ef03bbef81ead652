/*
 * Drives the screen flow step by step against a fake host and fake pages. The host takes menu
 * outcomes and exam results from queues and appends its calls to one string, while the pages log a
 * letter for each clear or fill and a bar for each flip. The tests compare state, call order,
 * drawing order and page parity. A queue needs an entry for each menu or exam step the flow
 * reaches, since taking from an empty one is undefined.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/app/ScreenFlow.h"

namespace kalvora {
namespace {

struct FakePages : PagedDisplay {
  std::string log;
  void Clear() override { log += "C"; }
  void FillBackdrop() override { log += "F"; }
  void Present() override { log += "|"; }
};

struct FakeHost : FlowHost {
  std::deque<MenuOutcome> menus;
  bool startProceeds = true;
  std::deque<ExamStepResult> steps;
  bool printed = false;
  std::string calls;
  FakePages* pages = nullptr;
  int parityAtResults = -1;

  MenuOutcome ShowMainMenu() override {
    calls += "menu,";
    MenuOutcome m = menus.front();
    menus.pop_front();
    return m;
  }
  void ResetExamTimes() override { calls += "reset,"; }
  bool ExamStart() override {
    calls += "start,";
    return startProceeds;
  }
  void EnterExamRun() override { calls += "enter,"; }
  ExamStepResult ExamStep() override {
    calls += "step,";
    ExamStepResult r = steps.front();
    steps.pop_front();
    return r;
  }
  bool ShowResultScreens() override {
    calls += "results,";
    return printed;
  }
  void StopSound() override { calls += "stop,"; }
  void RequestClose() override { calls += "close,"; }
};

TEST(ScreenFlow, OneExamFromMenuToResultsAndBack) {
  FakePages pages;
  FakeHost host;
  ScreenFlow flow(host, pages);
  host.menus = {MenuOutcome::kStartExam, MenuOutcome::kQuit};
  host.steps = {ExamStepResult::kContinue, ExamStepResult::kFinished};

  flow.Step();
  EXPECT_EQ(pages.log, "C|C|F|F|C|C|") << "black, backdrop around the menu, then black";
  EXPECT_EQ(flow.state(), ScreenFlow::kExamStart);
  flow.Step();
  EXPECT_EQ(flow.state(), ScreenFlow::kExamRun);
  flow.Step();
  flow.Step();
  EXPECT_EQ(flow.state(), ScreenFlow::kResults);
  pages.log.clear();
  flow.Step();
  EXPECT_EQ(pages.log, "F|F|C|C|");
  EXPECT_EQ(flow.state(), ScreenFlow::kMainMenu);
  flow.Step();
  EXPECT_EQ(host.calls, "reset,menu,start,enter,step,step,results,stop,reset,menu,close,");
  flow.Step();  // after the close request nothing more is shown
  EXPECT_EQ(host.calls.substr(host.calls.size() - 6), "close,");
}

TEST(ScreenFlow, RedisplayCancelAndLeavingTheExam) {
  FakePages pages;
  FakeHost host;
  ScreenFlow flow(host, pages);
  // One entry for each visit to the menu: the redisplay, the start that is cancelled and the start
  // that reaches the exam.
  host.menus = {MenuOutcome::kRedisplay, MenuOutcome::kStartExam, MenuOutcome::kStartExam};
  flow.Step();
  EXPECT_EQ(pages.parity(), 1) << "redisplay undoes one flip's parity";
  EXPECT_EQ(flow.state(), ScreenFlow::kMainMenu);
  flow.Step();
  host.startProceeds = false;
  flow.Step();
  EXPECT_EQ(flow.state(), ScreenFlow::kMainMenu) << "a cancelled start returns to the menu";
  flow.Step();
  host.startProceeds = true;
  flow.Step();
  host.steps = {ExamStepResult::kLeft};
  flow.Step();
  EXPECT_EQ(flow.state(), ScreenFlow::kMainMenu);
  // Leaving the exam goes straight back to the menu, so the result screens never appear in the
  // log.
  EXPECT_EQ(host.calls.find("results"), std::string::npos);
}

TEST(ScreenFlow, ResultsBringTheBlackPageForwardAndUndoParityAfterPrinting) {
  FakePages pages;
  FakeHost host;
  ScreenFlow flow(host, pages);
  host.menus = {MenuOutcome::kStartExam};
  host.steps = {ExamStepResult::kFinished};
  host.printed = true;
  flow.Step();
  flow.Step();
  // The menu's six flips leave parity 0, so this makes it 1 and the results step must first spend
  // one more flip.
  pages.InvertParity();  // the exam left the odd page in front
  flow.Step();
  pages.log.clear();
  flow.Step();
  // The leading clear and flip bring parity from 1 to 0; the rest matches the results step of the
  // first test.
  EXPECT_EQ(pages.log, "C|F|F|C|C|");
  EXPECT_EQ(pages.parity(), 1) << "five flips from 1 give 0; printing inverts it once more";
}

TEST(ScreenFlow, NothingHappensWhileMinimized) {
  FakePages pages;
  FakeHost host;
  ScreenFlow flow(host, pages);
  // No menu outcome is queued, so an inactive step must return before it asks the host for one.
  flow.SetActive(false);
  EXPECT_EQ(flow.Step(), 0);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(pages.log.empty());
}

}  // namespace
}  // namespace kalvora
