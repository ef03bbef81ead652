#pragma once
// The exam run: the exam start (prepare the test, start screen) and the exam
// step, one call per main-loop pass: question title, start cue and flash,
// answer entry, judging, next question, until the test is over.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/app/DisplayGeometry.h"
#include "core/app/ScreenFlow.h"
#include "core/exam/AbacusPresentation.h"
#include "core/exam/AnswerEntry.h"
#include "core/exam/ExamDisplay.h"
#include "core/exam/ExamKey.h"
#include "core/exam/ExamScreens.h"
#include "core/exam/ExamSound.h"
#include "core/exam/FlashSchedule.h"
#include "core/exam/FrameTiming.h"
#include "core/exam/QuestionSource.h"
#include "core/exam/ShowPlan.h"
#include "core/exam/TimingObserver.h"
#include "core/platform/Clock.h"
#include "core/platform/LoopScheduling.h"

namespace kalvora {

// The world as the engine sees it; the frame hands in the real ones.
struct ExamPorts {
  Clock& clock;
  ExamDisplay& display;
  ExamSound& sound;
  ExamScreens& screens;
  QuestionSource& questions;
};

struct ExamSettings {
  DisplayMode displayMode = DisplayMode::kFull;
  uint32_t answerLimitMs = 5000;   // first value of AUTOTIMER.DAT
  uint32_t titleDisplayMs = 2000;  // second value of AUTOTIMER.DAT
};

class ExamEngine {
 public:
  enum SubState { kTitle = 0, kFlashAndAnswer = 1, kJudge = 2, kAdvance = 3 };
  // The start cue's pause ends this long before number 1 is due: the loop
  // waits out the rest, more precisely than a sleep ends.
  static constexpr uint32_t kLoopHandOverMs = 2;
  // With presentation feedback the loop takes over this early: it shows the
  // black page again this long before number 1 is due, and then number 1's
  // picture, ahead of its due time by as long as pictures take to be shown.
  static constexpr uint32_t kPresentedHandOverMs = 300;
  static constexpr std::array<uint32_t, 2> kPauseWatchAheadMs = {250, 150};

  ExamEngine(const ExamPorts& ports, const ExamSettings& settings);
  ~ExamEngine() { DropScheduling(); }
  ExamEngine(const ExamEngine&) = delete;
  ExamEngine& operator=(const ExamEngine&) = delete;

  // Not owned; null presents time-0 questions without pictures.
  void SetPresentation(AbacusPresentation* presentation) { presentation_ = presentation; }
  void SetTimingObserver(TimingObserver* observer) { observer_ = observer; }
  // Not owned; where the display reports when its pictures were shown, the
  // flash is planned onto its refreshes and judged on the shown times.
  void SetFrameTiming(FrameTiming* timing) { timing_ = timing; }
  // Not owned; asked for the best scheduling while a timed flash runs.
  void SetLoopScheduling(LoopScheduling* scheduling) { scheduling_ = scheduling; }

  // Flow state 3: the candidate's grade text (CP932). False: back to the menu.
  bool ExamStart(const std::string& gradeText);
  // On entering flow state 4.
  void EnterExamRun();
  ExamStepResult ExamStep();
  // While a timed flash runs: when its next change is due. The loop may wait
  // until then instead of passing again at once.
  std::optional<uint32_t> NextDueTime() const;
  // What the running flash was granted ("normal" outside a flash).
  const SchedulingGrant& flashScheduling() const { return grant_; }
  // Key-down in flow state 4; false when the run is not active.
  bool OnKeyDown(const ExamKey& key);
  // The main menu forgets the times of the last test.
  void ResetTimes();

  // Read by the result screens.
  int correctCount() const { return correct_; }
  int score() const { return ScoreFor(correct_); }
  bool passed() const { return IsPass(correct_, header_.passMark); }
  GradeIndex currentGrade() const { return grade_; }
  const ProblemSetInfo& header() const { return header_; }
  const ExamSpec& spec() const { return spec_; }

  int questionNumber() const { return questionNumber_; }
  int subState() const { return subState_; }
  const std::string& answerText() const { return answer_.text(); }
  const FlashSchedule& flash() const { return flash_; }
  const Pace& pace() const { return pace_; }
  uint32_t judgeTime() const { return judgeTime_; }

 private:
  ExamStepResult TitlePass();
  void ResetQuestion();
  void LoadQuestion();
  void FlashAndAnswerPass(uint32_t now);
  void BeginFlash();
  void StartFlashWithCues();
  // A flip of the black page whose picture is followed when none is yet.
  void WatchedFlip(void (PagedDisplay::*clear)());
  // Before number 1: true while the black page is still to be shown again.
  bool WatchBlackPageInPause(uint32_t now);
  uint32_t PauseWatchTime() const;
  bool PerformanceFailure();
  void ShowErrorScreen(const std::vector<FrameText>& texts);
  void FlashPass(uint32_t now);
  // The refresh grid while the flash is planned onto it.
  std::optional<RefreshGrid> FlashGrid() const;
  // Where a due time lies on the station's microsecond clock.
  uint64_t DueUs(uint32_t due) const;
  // When the picture for a change due at `due` is handed over (ms).
  uint32_t CommitTime(uint32_t due, const RefreshGrid& grid) const;
  // When the picture of a change due at `due` is to be seen (µs).
  uint64_t PlannedShowUs(uint32_t due, const RefreshGrid& grid) const;
  // The feedback of the flash's pictures that has come.
  void TakePresentedFrames();
  void PresentNextNumber();
  void AnswerPass(uint32_t now);
  void Judge(uint32_t now);
  void Leave();
  void EndQuestion();
  void RaiseScheduling();
  void DropScheduling();

  ExamPorts ports_;
  ExamSettings settings_;
  AbacusPresentation* presentation_ = nullptr;
  TimingObserver* observer_ = nullptr;
  LoopScheduling* scheduling_ = nullptr;
  FrameTiming* timing_ = nullptr;
  // How the flash's pictures are handed over, from those shown before.
  ShowPlan plan_;
  bool schedulingRaised_ = false;
  SchedulingGrant grant_;

  // The test.
  GradeIndex grade_ = kNoGrade;
  ProblemSetInfo header_;
  ExamSpec spec_;
  int questionNumber_ = 0;
  int correct_ = 0;
  bool running_ = false;
  bool left_ = false;
  int subState_ = kTitle;
  int previousSubState_ = kAdvance;

  // The question.
  Question question_;
  unsigned count_ = 1;
  uint32_t totalMs_ = 0;
  bool negatives_ = false;
  Pace pace_;
  FlashSchedule flash_;
  unsigned pauseWatchesLeft_ = 0;
  // Per slot of the flash: the followed picture and the refresh it was planned for.
  struct WatchedSlot {
    uint64_t tag = 0;
    uint64_t dueRefreshUs = 0;
    uint32_t flipped = 0;  // the pass that flipped it
    uint32_t due = 0;      // when the change was due
    // When it was to be handed over: the way to the screen counted from here
    // takes in the loop's pass and the drawing as well.
    uint64_t flipUs = 0;
  };
  std::array<WatchedSlot, 2 * kMaxNumbersPerQuestion + 2> watched_{};
  int runningTotal_ = 0;
  AnswerEntry answer_;
  std::optional<uint32_t> answerStart_;
  uint32_t answerElapsed_ = 0;
  uint32_t judgeTime_ = 0;
};

}  // namespace kalvora
