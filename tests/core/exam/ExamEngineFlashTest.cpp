// The flash through the engine: slot times, the length check, the late error
// and the flash-time line, with a fake clock that moves one millisecond a pass.
#include <gtest/gtest.h>

#include "core/exam/ExamFakes.h"
#include "core/exam/TimingTraceFile.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using test::DisplayEvent;
using test::ExamRig;

// Gives every number a value of its own, 101, 138, 175 and so on, so that a number shown twice or
// out of turn fails the comparison.
std::vector<int> Numbers(int count, int first = 101) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(first + 37 * i);
  return v;
}

// When the change into `slot` becomes due.
uint32_t DueOf(const ExamEngine& e, unsigned slot) {
  // A slot begins where the one before it ends, counted from the flash base and not from when
  // earlier changes really came. Number k belongs to slot 2k-1 and the blank after it to slot 2k,
  // so number 3 is slot 5. The argument must be at least 1, because slot - 1 is unsigned.
  const Pace& p = e.pace();
  return e.flash().base() + p.SlotStartOffset(slot - 1) + p.SlotLengthMs(slot - 1);
}

// Passes every millisecond; the change into `slot` is held back by delayMs.
void RunFlashDelaying(ExamRig& rig, unsigned slot, uint32_t delayMs) {
  bool delayed = false;
  for (int i = 0; i < 200000; ++i) {
    const ExamEngine& e = *rig.engine;
    // The test for equality relies on the clock going up in single milliseconds; a larger step
    // could jump over the due moment and no delay would happen. The delay is added before the
    // pass, so the engine first sees the change delayMs late.
    if (!delayed && e.flash().slot() == slot - 1 && rig.clock.now == DueOf(e, slot)) {
      rig.clock.now += delayMs;
      delayed = true;
    }
    rig.Pass();
    // Leaving before the clock moves keeps it at the pass that ended the flash, which the callers'
    // time checks rely on.
    if (rig.FlashDone()) break;
    rig.clock.now += 1;
  }
}

std::string Line2(const DisplayEvent* frame) {
  // The fourth text holds the second line of an error screen. A missing frame or one with fewer
  // texts gives an empty string, so the comparison fails without reading past the list.
  return frame && frame->texts.size() > 3 ? Cp932ToUtf8(frame->texts[3].text) : "";
}

TEST(ExamFlash, EveryNumberAndBlankComesExactlyWhenDue) {
  struct Case {
    int total;
    int count;
  };
  for (Case c : {Case{10000, 15}, Case{2000, 15}, Case{1500, 30}, Case{3000, 1}}) {
    SCOPED_TRACE(testing::Message() << c.total << " ms / " << c.count);
    ExamRig rig;
    rig.Define(Numbers(c.count), c.total, 1, 3);
    rig.StartToFlash();
    const uint32_t entry = rig.clock.now;
    const ExamEngine& e = *rig.engine;
    // Slot 0 stands for a blank ahead of number 1. With the base set one blank's length back, that
    // blank ends at the entry time.
    EXPECT_EQ(e.flash().base(), entry - e.pace().blankMs) << "number 1 is due at once";
    // Forgets what was drawn before the flash, so that the log and the list of numbers begin with
    // number 1. For a single number the whole log is compared, as it is shorter than nine
    // characters.
    rig.display.Forget();
    rig.RunFlash();
    ASSERT_EQ(e.flash().lateCount(), 0);

    std::vector<DisplayEvent> numbers = rig.display.Of(DisplayEvent::kNumber);
    ASSERT_EQ(numbers.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(numbers[0].time, entry);
    for (int k = 1; k <= c.count; ++k) {
      EXPECT_EQ(numbers[k - 1].number.value, Numbers(c.count)[k - 1]);
      EXPECT_EQ(numbers[k - 1].time, DueOf(e, 2 * k - 1)) << "number " << k;
    }
    // Each number: black back page, number, flip; each blank: black and flip.
    EXPECT_EQ(rig.display.log.substr(0, 9), c.count > 1 ? "CN|C|CN|C" : "CN|C|C");
    // Each cue was asked for, before the flash, for the moment its number came.
    ASSERT_EQ(rig.sound.numberCueTimes.size(), static_cast<size_t>(c.count));
    for (int k = 1; k <= c.count; ++k) {
      EXPECT_EQ(rig.sound.numberCueTimes[k - 1], numbers[k - 1].time) << "number " << k;
    }
    std::optional<uint32_t> measured = e.flash().MeasuredLength();
    ASSERT_TRUE(measured);
    EXPECT_TRUE(FlashLengthWithinTolerance(*measured, c.total)) << *measured;

    // The end of the flash and the start of the answer phase are separate passes: the cue and the
    // answer screen belong to this one.
    rig.Pass(1);
    EXPECT_EQ(rig.sound.Count("answer"), 1);
    EXPECT_EQ(rig.display.log.substr(rig.display.log.size() - 3), "KA|") << "answer screen";
  }
}

TEST(ExamFlash, SingleNumberStaysForTheWholeTimeThenBlanksForAHundredMilliseconds) {
  ExamRig rig;
  rig.Define({7}, 3000);
  rig.StartToFlash();
  const uint32_t entry = rig.clock.now;
  rig.RunFlash();
  std::vector<DisplayEvent> flips = rig.display.Of(DisplayEvent::kFlip);
  ASSERT_GE(flips.size(), 2u);
  // The flips made before the flash are still in the list, so the two that matter, number on and
  // number off, are taken from its end.
  EXPECT_EQ(flips[flips.size() - 2].time, entry);
  EXPECT_EQ(flips.back().time, entry + 3000);
  EXPECT_EQ(rig.engine->flash().MeasuredLength(), 3000u);
  EXPECT_EQ(rig.clock.now, entry + 3100) << "the flash is over 100 ms after the blank";
}

TEST(ExamFlash, ALatePassWithinHalfASlotDoesNotShiftTheSchedule) {
  ExamRig rig;
  rig.Define(Numbers(15), 10000, 1, 3);
  rig.StartToFlash();
  RunFlashDelaying(rig, 5, 130);  // number 3, up to 136 ms allowed after a 273 ms blank
  const ExamEngine& e = *rig.engine;
  ASSERT_EQ(e.flash().lateCount(), 0);
  std::vector<DisplayEvent> numbers = rig.display.Of(DisplayEvent::kNumber);
  // The 130 ms show up in number 3 alone. Number 4 is due by the base, so it does not inherit the
  // delay, and the measured length runs from the first number to the last blank, neither of which
  // moved.
  EXPECT_EQ(numbers[2].time, DueOf(e, 5) + 130);
  EXPECT_EQ(numbers[3].time, DueOf(e, 7)) << "number 4 keeps its place";
  EXPECT_EQ(e.flash().MeasuredLength(), 10000u);
}

TEST(ExamFlash, LengthCheckAllowsFortyNineMilliseconds) {
  struct Case {
    unsigned slot;  // 1: flash start held back, 30: flash end held back
    uint32_t delay;
    uint32_t measured;
    bool passes;
  };
  // Holding back slot 30 by 49 ms lengthens the flash to 10049; holding back slot 1 by 49 ms
  // shortens it to 9951, because the end keeps its scheduled time. The delays stay under half a
  // slot, so the late check is quiet and the length check decides.
  const Case cases[] = {
      {30, 49, 10049, true}, {30, 50, 10050, false}, {1, 49, 9951, true}, {1, 50, 9950, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "measured " << c.measured);
    ExamRig rig;
    rig.Define(Numbers(15), 10000, 1, 3);
    rig.StartToFlash();
    RunFlashDelaying(rig, c.slot, c.delay);
    ASSERT_EQ(rig.engine->flash().MeasuredLength(), c.measured);
    rig.display.Forget();
    // 400 ms stay well inside the 5000 ms answer limit, so a run that passes still has its answer
    // frame up when the loop ends.
    for (int i = 0; i < 400; ++i) rig.Pass(1);
    EXPECT_EQ(rig.sound.Count("answer"), c.passes ? 1 : 0);
    const DisplayEvent* frame = rig.display.LastFrame();
    ASSERT_NE(frame, nullptr);
    if (c.passes) {
      EXPECT_EQ(frame->picture, FramePicture::kAnswerFrame);
      continue;
    }
    EXPECT_EQ(frame->picture, FramePicture::kTextFrame);
    EXPECT_EQ(Cp932ToUtf8(frame->texts[0].text), "　性能不足　");
    EXPECT_EQ(Line2(frame),
              std::to_string(c.measured) + " msで PCの性能が設定に追いつかなくなりました。");
    EXPECT_EQ(rig.display.Of(DisplayEvent::kFrame).size(), 400u)
        << "the screen is kept at every pass";
    // Enter must not lead out of the error: otherwise a question whose flash had the wrong length
    // would be judged.
    rig.Press(ExamKey::kEnter);
    rig.Pass(1);
    EXPECT_EQ(rig.engine->subState(), ExamEngine::kFlashAndAnswer) << "no judging";
  }
}

// Number 3 is slot 5 and its blank slot 6. With the blank due 410 ms after the number, 206 ms more
// make 616, just over 1.5 x 410 = 615, so the engine refuses the change, counts it as late and
// cancels the remaining cues.
TEST(ExamFlash, LateSlotChangeShowsTheLateErrorAndNeverReachesJudging) {
  ExamRig rig;
  rig.Define(Numbers(15), 10000, 1, 3);
  rig.StartToFlash();
  ExamEngine& e = *rig.engine;
  while (e.flash().numberIndex() < 3) rig.Pass(1);
  // The blank after number 3 was due 410 ms after it; 616 is beyond 1.5 times that.
  rig.clock.now = DueOf(e, 6) + 206;
  EXPECT_EQ(rig.sound.Count("cancel"), 0);
  rig.Pass();
  EXPECT_EQ(e.flash().lateCount(), 1);
  EXPECT_EQ(e.flash().slot(), 5u) << "no slot change";
  EXPECT_EQ(rig.sound.Count("cancel"), 1) << "the cues of numbers that will not come";
  rig.display.Forget();
  // Finding the slot late and drawing the screen take one pass each. The message names the number
  // still to come, so with number 3 in view it says 4.
  rig.Pass(1);
  EXPECT_EQ(rig.display.log, "CT|");
  EXPECT_EQ(Line2(rig.display.LastFrame()), "   4 口目で PCの性能が設定に追いつかなくなりました。");

  rig.Type("123");
  rig.Press(ExamKey::kEnter);
  // 20000 ms outlast both the rest of the flash and the answer limit, so a cue or judgement that
  // was merely postponed would show up here.
  for (int i = 0; i < 20000; ++i) rig.Pass(1);
  EXPECT_EQ(rig.display.log, "CT|") << "nothing more is drawn: the screen stays";
  EXPECT_EQ(rig.sound.Count("answer"), 0);
  EXPECT_EQ(e.subState(), ExamEngine::kFlashAndAnswer);
  EXPECT_EQ(e.answerText(), "");
  EXPECT_EQ(e.correctCount(), 0);
}

TEST(ExamFlash, LateAtTheEndOfTheFlashStopsWithoutAScreen) {
  ExamRig rig;
  rig.Define(Numbers(15), 10000, 1, 3);
  rig.StartToFlash();
  ExamEngine& e = *rig.engine;
  while (e.flash().numberIndex() < 15) rig.Pass(1);
  // Slot 30 is checked for lateness like the slots before it, so the answer phase stays shut
  // although all 15 numbers have been shown.
  rig.clock.now = DueOf(e, 30) + 206;  // the blank after the last number
  rig.display.Forget();
  for (int i = 0; i < 3000; ++i) rig.Pass(1);
  EXPECT_EQ(e.flash().lateCount(), 1);
  EXPECT_EQ(rig.display.log, "") << "the last number stays; no error screen";
  EXPECT_EQ(rig.sound.Count("answer"), 0);
}

TEST(ExamFlash, ErrorScreenIsLeftWithF6OrEsc) {
  struct Case {
    ExamKey::Kind key;
    const char* pages;
  };
  for (Case c : {Case{ExamKey::kF6, "C|"}, Case{ExamKey::kEscape, "C|C|"}}) {
    ExamRig rig;
    rig.Define(Numbers(15), 10000, 1, 3);
    rig.StartToFlash();
    ExamEngine& e = *rig.engine;
    while (e.flash().numberIndex() < 2) rig.Pass(1);
    // 2000 ms are far more than the half slot allowed for the next change. The first pass below
    // finds it late and the second draws the screen.
    rig.clock.now += 2000;
    rig.Pass();
    rig.Pass();
    ASSERT_EQ(Line2(rig.display.LastFrame()),
              "   3 口目で PCの性能が設定に追いつかなくなりました。");
    rig.display.Forget();
    // The pages are compared before another pass is made, so the clearing is done by the key
    // handler itself; the pass after it reports that the run was left.
    rig.Press(c.key);
    EXPECT_EQ(rig.display.log, c.pages);
    EXPECT_EQ(rig.Pass(), ExamStepResult::kLeft);
    EXPECT_FALSE(e.OnKeyDown(ExamKey::Digit(1))) << "keys no longer reach the run";
  }
}

TEST(ExamFlash, TypingDuringTheFlashChangesNothing) {
  ExamRig rig;
  rig.Define({3, 4, 5}, 3000);
  rig.StartToFlash();
  ExamEngine& e = *rig.engine;
  for (int i = 0; i < 100000 && !rig.FlashDone(); ++i) {
    if (i % 250 == 0) {
      rig.Type("9-");
      rig.Press(ExamKey::kBackspace);
      rig.Press(ExamKey::kF5);
      rig.Press(ExamKey::kEnter);
    }
    rig.Pass(1);
  }
  EXPECT_EQ(e.answerText(), "");
  EXPECT_EQ(e.subState(), ExamEngine::kFlashAndAnswer);
  // This pass gives the answer cue, and keys count from here on.
  rig.Pass(1);
  ASSERT_EQ(rig.sound.Count("answer"), 1);
  rig.Type("1");
  EXPECT_EQ(e.answerText(), "1") << "the first digit after the cue is the first of the answer";
  rig.Pass(1);
  // Byte 13 is where the countdown label starts in UTF-8. The flash-time text that F5 selects does
  // not contain that label, so its position also tells which of the two displays is on.
  EXPECT_EQ(Cp932ToUtf8(rig.display.LastFrame()->texts[1].text).find("制限時間"), 13u)
      << "F5 during the flash was ignored";
}

TEST(ExamFlash, F5ShowsTheMeasuredFlashLength) {
  ExamRig rig;
  rig.Define(Numbers(15), 10000, 1, 3);
  rig.StartToFlash();
  // Slot 30 coming 12 ms late gives 10000 + 12 = 10012 ms, shown as 10.012 seconds. That is within
  // the tolerance, so the answer phase opens and F5 has an effect.
  RunFlashDelaying(rig, 30, 12);
  rig.Pass(1);
  rig.Press(ExamKey::kF5);
  rig.Pass(1);
  const DisplayEvent* frame = rig.display.LastFrame();
  ASSERT_EQ(frame->texts.size(), 2u);
  EXPECT_EQ(Cp932ToUtf8(frame->texts[1].text), " 時間計測（フラッシュ開始～終了） 10.012秒 ");
  EXPECT_EQ(frame->texts[1].colour, kLightRed);
}

TEST(ExamFlash, NumbersCarryTheirLayoutFacts) {
  ExamRig rig;
  rig.Define({7, -3, 5}, 3000);
  rig.questions.spec.entryFlag = 1;
  rig.StartToFlash();
  rig.RunFlash();
  std::vector<DisplayEvent> n = rig.display.Of(DisplayEvent::kNumber);
  ASSERT_EQ(n.size(), 3u);
  EXPECT_TRUE(n[0].number.asBead) << "first number of a one-digit grade with the entry flag";
  EXPECT_FALSE(n[1].number.asBead);
  // The flag describes the question and not the single number, so 7 and 5 carry it because of the
  // -3 between them. The digits of -3 are held without the sign: ones 3, and no tens digit.
  for (const DisplayEvent& e : n) EXPECT_TRUE(e.number.questionHasNegative);
  EXPECT_EQ(n[1].number.value, -3);
  EXPECT_EQ(n[1].number.ones, 3);
  EXPECT_EQ(n[1].number.tens, kNoDigit);
}

TEST(ExamFlash, TimingTraceIsWrittenWhenTheQuestionEnds) {
  test::TempDir dir;
  TimingTraceFile trace(dir.Path("trace.txt"));
  ExamRig rig;
  rig.Define({3, 4, 5}, 3000);
  rig.Engine().SetTimingObserver(&trace);
  rig.StartToFlash();
  rig.RunFlash();
  // This pass opens the answer phase, and the trace is still empty. It is written once Enter and
  // the next pass have judged the question.
  rig.Pass(1);
  EXPECT_EQ(dir.Read("trace.txt"), "") << "nothing is written during the question";
  rig.Press(ExamKey::kEnter);
  rig.Pass(1);
  std::string text = dir.Read("trace.txt");
  const ExamEngine& e = *rig.engine;
  const uint32_t first = DueOf(e, 1);
  const std::string firstSlot = "question 1 slot 1 due " + std::to_string(first) + " actual " +
                                std::to_string(first) + " flip " + std::to_string(first) + ".000\n";
  EXPECT_NE(text.find(firstSlot), std::string::npos) << text;
  // Three numbers make six slots and the end of the last blank is logged as slot 7, so the file
  // has 1 + 7 + 1 = 9 lines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 7 + 1)
      << "the start cue, slots 1..7 and the flash";
  EXPECT_NE(text.find("question 1 flash 3000 T 3000\n"), std::string::npos);
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

// Hands out a fixed grant and notes at each raise how many sounds the rig has logged, which proves
// the order of raise and start cue. It reads the rig through a reference, so the rig must outlive
// it.
class RecordingScheduling : public LoopScheduling {
 public:
  explicit RecordingScheduling(test::ExamRig& rig) : rig_(rig) {}
  std::vector<std::string> log;  // "raise" / "drop", with the sound cues heard before
  SchedulingGrant Raise() override {
    log.push_back("raise after " + std::to_string(rig_.sound.log.size()) + " cues");
    return {SchedulingGrant::kRealtime, 10, true};
  }
  void Drop() override { log.push_back("drop"); }

 private:
  test::ExamRig& rig_;
};

class ChangeLog : public TimingObserver {
 public:
  std::vector<int32_t> lateness;
  std::vector<std::string> scheduling;
  void OnSlotChange(int, unsigned, uint32_t due, uint32_t actual, uint64_t) override {
    // The unsigned difference read as signed stays right when the millisecond counter wraps, and a
    // change that came 2 ms early gives -2 instead of a huge number.
    lateness.push_back(static_cast<int32_t>(actual - due));
  }
  // A refused change has no entry from the method above, so -1 marks it and breaks the comparison
  // with a list of zeros.
  void OnLateSlot(int, unsigned, uint32_t, uint32_t) override { lateness.push_back(-1); }
  void OnFlashMeasured(int, uint32_t, uint32_t) override {}
  void OnFlashScheduling(int question, const std::string& s) override {
    scheduling.push_back(std::to_string(question) + ": " + s);
  }
  void OnQuestionEnd() override {}
};

// The station's loop sleeps to each due time the engine names: every change
// then comes on time, and the flash holds its scheduling from its start cue
// to its last blank.
TEST(ExamFlash, ALoopThatWaitsForEachDueTimeKeepsThePaceAndTheSchedulingLastsTheFlash) {
  test::ExamRig rig;
  rig.Define(Numbers(15), 2000, 2, 3);
  RecordingScheduling scheduling(rig);
  ChangeLog changes;
  rig.Engine().SetLoopScheduling(&scheduling);
  rig.engine->SetTimingObserver(&changes);
  rig.Start();
  rig.Pass();  // title
  EXPECT_FALSE(rig.engine->NextDueTime());
  // Taken before the pass, so the expected raise entry shows that the scheduling was obtained
  // ahead of the start cue.
  const size_t cuesBefore = rig.sound.log.size();
  rig.Pass();  // the start cue
  EXPECT_EQ(scheduling.log,
            std::vector<std::string>{"raise after " + std::to_string(cuesBefore) + " cues"});
  EXPECT_EQ(changes.scheduling, std::vector<std::string>{"1: realtime rr 10, memory locked"});

  int passes = 0;
  while (std::optional<uint32_t> due = rig.engine->NextDueTime()) {
    ASSERT_GE(static_cast<int32_t>(*due - rig.clock.now), 0) << "a due time in the past";
    // Jumps straight to the time the engine named, with no passes in between. If the engine left
    // out a due time, that change would come late and show up in the lateness list.
    rig.clock.now = *due;
    rig.Pass();
    ASSERT_LT(++passes, 100);
  }
  EXPECT_EQ(passes, 31) << "30 slots and the end of the last one";
  EXPECT_EQ(changes.lateness, std::vector<int32_t>(31, 0));
  EXPECT_EQ(scheduling.log.size(), 1u) << "held until the answer phase";
  rig.Pass();  // answer phase
  EXPECT_EQ(scheduling.log.back(), "drop");
  EXPECT_FALSE(rig.engine->NextDueTime());

  // Escape during the next flash gives the scheduling back at once.
  rig.Press(ExamKey::kEnter);
  rig.Pass();  // judge
  rig.Pass();  // advance
  rig.Pass();  // title 2
  rig.Pass();  // start cue
  rig.Pass(3);
  ASSERT_TRUE(rig.engine->NextDueTime());
  rig.Press(ExamKey::kEscape);
  // The third entry is compared with itself, since its cue count is not spelled out; the check
  // after this one makes sure that it is a raise. What is pinned here is that there are four
  // entries and that Escape brought the last drop without another pass.
  EXPECT_EQ(scheduling.log,
            (std::vector<std::string>{"raise after " + std::to_string(cuesBefore) + " cues", "drop",
                                      scheduling.log[2], "drop"}));
  EXPECT_EQ(scheduling.log[2].rfind("raise", 0), 0u);
  EXPECT_FALSE(rig.engine->NextDueTime());
}

// The abacus presentation keeps its pictures in time with its voices under the
// same scheduling, given back when the answer phase begins; the loop has no
// due time to wait for.
TEST(ExamFlash, AnUntimedQuestionHoldsTheSchedulingUntilItsAnswerPhase) {
  test::ExamRig rig;
  rig.Define({5, -2, 3}, 0);
  RecordingScheduling scheduling(rig);
  rig.Engine().SetLoopScheduling(&scheduling);
  rig.StartToFlash();
  EXPECT_EQ(scheduling.log.size(), 1u);
  // The three numbers take a pass each, the fourth pass runs past the count and the fifth opens
  // the answer phase, which gives the scheduling back.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(rig.engine->NextDueTime());
    rig.Pass(1);
  }
  ASSERT_EQ(scheduling.log.size(), 2u);
  EXPECT_EQ(scheduling.log.back(), "drop");
  EXPECT_EQ(rig.sound.Count("answer"), 1);
}

}  // namespace
}  // namespace kalvora
