#include "core/exam/ExamEngine.h"

#include <algorithm>

#include "core/exam/ExamFrameTexts.h"

namespace kalvora {

ExamEngine::ExamEngine(const ExamPorts& ports, const ExamSettings& settings)
    : ports_(ports), settings_(settings) {}

bool ExamEngine::ExamStart(const std::string& gradeText) {
  questionNumber_ = 0;
  correct_ = 0;
  grade_ = GradeIndexFromName(gradeText);
  // Each lookup that fails keeps what the engine held before.
  ports_.questions.SetInfo(header_);
  const bool hasLine = ports_.questions.LookupExamSpec(grade_, spec_);
  // A grade without a line runs with the questions the source still holds; a
  // line whose test cannot be built (in time) must not start an exam of empty
  // or stale questions.
  if (!ports_.questions.GenerateTest(grade_) && hasLine) {
    ports_.screens.ShowGenerationFailure({header_.setNumber, header_.title1, gradeText});
    ports_.display.ClearOddPage();
    ports_.display.ClearBothPages();
    return false;
  }

  ExamDisplay& display = ports_.display;
  display.ClearOddPage();
  display.FillBothPagesWithBackdrop();
  const bool proceed = ports_.screens.ShowStartScreen();
  display.ClearBothPages();
  ports_.sound.Stop();
  return proceed;
}

void ExamEngine::EnterExamRun() {
  subState_ = kTitle;
  previousSubState_ = kAdvance;
  running_ = true;
  left_ = false;
}

void ExamEngine::ResetTimes() {
  flash_.ClearBase();
  judgeTime_ = 0;
  answerStart_.reset();
}

ExamStepResult ExamEngine::ExamStep() {
  if (!running_) return left_ ? ExamStepResult::kLeft : ExamStepResult::kFinished;
  // The clock is read once per pass.
  const uint32_t now = ports_.clock.NowMs();
  switch (subState_) {
    case kTitle:
      return TitlePass();
    case kFlashAndAnswer:
      FlashAndAnswerPass(now);
      break;
    case kJudge:
      Judge(now);
      break;
    case kAdvance:
      previousSubState_ = kAdvance;
      subState_ = kTitle;
      break;
  }
  return ExamStepResult::kContinue;
}

std::optional<uint32_t> ExamEngine::NextDueTime() const {
  if (!running_ || subState_ != kFlashAndAnswer || previousSubState_ != kFlashAndAnswer ||
      totalMs_ == 0 || flash_.numberIndex() > count_ || flash_.lateCount() > 0) {
    return std::nullopt;
  }
  if (pauseWatchesLeft_ > 0) return PauseWatchTime();
  const uint32_t due = flash_.NextDue(pace_);
  if (std::optional<RefreshGrid> grid = FlashGrid()) return CommitTime(due, *grid);
  return due;
}

std::optional<RefreshGrid> ExamEngine::FlashGrid() const {
  if (!timing_ || !flash_.judgedOnPresentedTimes()) return std::nullopt;
  return timing_->Grid();
}

uint64_t ExamEngine::DueUs(uint32_t due) const {
  return UsOfMs(ports_.clock, due);
}

uint32_t ExamEngine::CommitTime(uint32_t due, const RefreshGrid& grid) const {
  return plan_.HandOverMs(plan_.ShownUs(DueUs(due), grid), grid);
}

uint64_t ExamEngine::PlannedShowUs(uint32_t due, const RefreshGrid& grid) const {
  return plan_.ShownUs(DueUs(due), grid);
}

void ExamEngine::TakePresentedFrames() {
  if (!timing_ || !flash_.judgedOnPresentedTimes()) return;
  timing_->Dispatch();
  const int lateBefore = flash_.lateCount();
  for (unsigned slot = 0; slot <= 2 * count_; ++slot) {
    WatchedSlot& w = watched_[slot];
    if (w.tag == 0) continue;
    std::optional<PresentedFrame> frame = timing_->TakePresented(w.tag);
    if (!frame) continue;
    w.tag = 0;
    // A discarded picture was never seen; its flip stands in for it.
    const uint32_t shown =
        frame->shown ? static_cast<uint32_t>(frame->presentedUs / 1000) : w.flipped;
    plan_.Note(w.flipUs, *frame);
    flash_.NotePresented(slot, shown, pace_, count_);
    if (observer_) {
      observer_->OnSlotPresented(questionNumber_, slot, w.dueRefreshUs, *frame);
      if (flash_.lateCount() > lateBefore) {
        observer_->OnLateSlot(questionNumber_, slot, w.due, shown);
      }
      std::optional<uint32_t> measured = flash_.MeasuredLength();
      if (slot == 2 * count_ && measured) {
        observer_->OnFlashMeasured(questionNumber_, *measured, totalMs_);
      }
    }
  }
  if (lateBefore == 0 && flash_.lateCount() > 0) ports_.sound.CancelCues();
}

void ExamEngine::RaiseScheduling() {
  if (!scheduling_) return;
  if (schedulingRaised_) scheduling_->Drop();
  grant_ = scheduling_->Raise();
  schedulingRaised_ = true;
  if (observer_) observer_->OnFlashScheduling(questionNumber_, SchedulingText(grant_));
}

void ExamEngine::DropScheduling() {
  if (!schedulingRaised_) return;
  schedulingRaised_ = false;
  grant_ = {};
  scheduling_->Drop();
}

ExamStepResult ExamEngine::TitlePass() {
  if (previousSubState_ == kTitle) return ExamStepResult::kContinue;
  DropScheduling();
  ExamDisplay& display = ports_.display;
  display.ClearPage();
  ++questionNumber_;
  previousSubState_ = kTitle;
  subState_ = kFlashAndAnswer;
  ResetQuestion();
  if (questionNumber_ > header_.questionsPerTest) {
    running_ = false;
    return ExamStepResult::kFinished;
  }
  LoadQuestion();
  if (questionNumber_ == 1) ports_.sound.ExamOpening();
  display.ClearOddPage();
  ports_.screens.ShowTitleScreen(
      {questionNumber_, spec_.digits, spec_.numberCount, spec_.totalMs, settings_.titleDisplayMs});
  return ExamStepResult::kContinue;
}

void ExamEngine::ResetQuestion() {
  flash_.Reset();
  pauseWatchesLeft_ = 0;
  answer_.Reset();
  answerStart_.reset();
  answerElapsed_ = 0;
}

void ExamEngine::LoadQuestion() {
  // A question the source cannot give is flashed as zeros rather than stale.
  question_ = Question{};
  ports_.questions.CopyQuestion(questionNumber_ - 1, question_);
  // The question arrays hold at most 30 numbers.
  count_ = static_cast<unsigned>(std::clamp(spec_.numberCount, 1, kMaxNumbersPerQuestion));
  totalMs_ = static_cast<uint32_t>(std::max(spec_.totalMs, 0));
  negatives_ = std::any_of(question_.values.begin() + 1, question_.values.begin() + 1 + count_,
                           [](int v) { return v < 0; });
  pace_ = ComputePace(totalMs_, count_);
}

void ExamEngine::FlashAndAnswerPass(uint32_t now) {
  if (previousSubState_ != kFlashAndAnswer) {
    BeginFlash();
    return;
  }
  TakePresentedFrames();
  if (PerformanceFailure()) return;
  if (answerStart_) {
    answerElapsed_ = now - *answerStart_;
    if (answerElapsed_ > settings_.answerLimitMs) {
      subState_ = kJudge;
      return;
    }
  }
  if (flash_.numberIndex() > count_) {
    DropScheduling();
    AnswerPass(now);
  } else if (totalMs_ != 0) {
    FlashPass(now);
  } else {
    PresentNextNumber();
  }
}

void ExamEngine::BeginFlash() {
  previousSubState_ = kFlashAndAnswer;
  // A picture shown before the flash gives the refresh grid and how long a
  // flip takes to the screen: the first of the two clears that shows a
  // change. A second one follows it into the same repaint and would make the
  // way to the screen look shorter than it is for a number on its own.
  watched_.fill({});
  WatchedFlip(&PagedDisplay::ClearOddPage);
  WatchedFlip(&PagedDisplay::ClearPage);
  if (timing_ && totalMs_ != 0) flash_.JudgeOnPresentedTimes();
  ports_.sound.TakeReport();  // the question's report covers its flash and answer
  // Before the cue: what the change costs is over before number 1 is due. The
  // abacus presentation's pictures keep time with their voices as well.
  RaiseScheduling();
  if (totalMs_ == 0) {
    flash_.Begin(ports_.clock.NowMs(), pace_);
    return;
  }
  StartFlashWithCues();
}

// The whole flash's cues are asked for now, each for the moment its number is
// due, so that every cue is heard with its number however long the output
// takes. Number 1 comes when the start cue's pause is over; its last moments
// are left to the loop's own wait for a due time.
void ExamEngine::StartFlashWithCues() {
  ExamSound& sound = ports_.sound;
  const uint32_t startHeard = ports_.clock.NowMs() + sound.CueLeadMs();
  const uint32_t firstNumber = startHeard + sound.StartCueAt(startHeard);
  flash_.Begin(firstNumber, pace_);
  if (timing_) timing_->Dispatch();
  const std::optional<RefreshGrid> grid = FlashGrid();
  for (unsigned k = 1; k <= count_; ++k) {
    // With the light: at the refresh its number is planned for.
    const uint32_t due = flash_.NumberDue(k, pace_);
    sound.NumberCueAt(grid ? static_cast<uint32_t>((PlannedShowUs(due, *grid) + 500) / 1000) : due);
  }
  if (observer_) observer_->OnStartCue(questionNumber_, startHeard, firstNumber);
  // Past the hand-over the loop passes: what it shows goes with the events
  // the compositor sent (buffers it gave back) taken in.
  const int32_t pause = static_cast<int32_t>(firstNumber - ports_.clock.NowMs());
  if (timing_ && pause >= static_cast<int32_t>(kPresentedHandOverMs)) {
    pauseWatchesLeft_ = static_cast<unsigned>(kPauseWatchAheadMs.size());
  }
  ports_.clock.WaitUntilMs(firstNumber - (timing_ ? kPresentedHandOverMs : kLoopHandOverMs));
}

void ExamEngine::WatchedFlip(void (PagedDisplay::*clear)()) {
  const bool watch = timing_ && watched_[0].tag == 0;
  if (watch) timing_->WatchNextFlip();
  const uint64_t before = ports_.clock.NowUs();  // as a number's, drawing counted
  (ports_.display.*clear)();
  if (watch && timing_->LastWatched() != 0) watched_[0] = {timing_->LastWatched(), 0, 0, 0, before};
}

uint32_t ExamEngine::PauseWatchTime() const {
  const size_t next = kPauseWatchAheadMs.size() - pauseWatchesLeft_;
  return flash_.NumberDue(1, pace_) - kPauseWatchAheadMs[next];
}

// The black page before the flash may have joined a repaint already under
// way (the screen before it was still being shown) and reached the screen
// sooner than a number will. Shown twice more before number 1, each time with
// the compositor idle, it gives number 1 the median of three. Two flips: the
// pages stay as they were.
bool ExamEngine::WatchBlackPageInPause(uint32_t now) {
  if (pauseWatchesLeft_ == 0) return false;
  if (static_cast<int32_t>(now - PauseWatchTime()) >= 0) {
    --pauseWatchesLeft_;
    WatchedFlip(&PagedDisplay::ClearPage);
  }
  return true;
}

bool ExamEngine::PerformanceFailure() {
  std::optional<uint32_t> measured = flash_.MeasuredLength();
  if (measured && !FlashLengthWithinTolerance(*measured, totalMs_)) {
    DropScheduling();
    // Redrawn at every pass: the screen stays until the exam is abandoned.
    ShowErrorScreen(LengthErrorTexts(settings_.displayMode, *measured));
    flash_.EndNumbers(count_);
    return true;
  }
  if (flash_.lateCount() == 0) return false;
  DropScheduling();
  // A late change at the very end of the flash stops it without a screen.
  if (flash_.numberIndex() < count_) {
    ShowErrorScreen(LateErrorTexts(settings_.displayMode, flash_.numberIndex() + 1));
    flash_.EndNumbers(count_);
  }
  return true;
}

void ExamEngine::ShowErrorScreen(const std::vector<FrameText>& texts) {
  ExamDisplay& display = ports_.display;
  // Black first, so that no part of a flashed number shows around the frame.
  display.Clear();
  display.DrawFrame(FramePicture::kTextFrame, texts);
  display.Flip();
}

void ExamEngine::FlashPass(uint32_t now) {
  if (WatchBlackPageInPause(now)) return;
  // On a refresh grid the change is made when its picture must be handed over
  // for the refresh nearest the due time; the schedule itself stays in ms.
  uint32_t passTime = now;
  uint64_t dueRefreshUs = 0;
  std::optional<uint64_t> handOverUs;
  if (std::optional<RefreshGrid> grid = FlashGrid()) {
    const uint32_t due = flash_.NextDue(pace_);
    const uint32_t commit = CommitTime(due, *grid);
    if (static_cast<int32_t>(now - commit) < 0) return;
    handOverUs = DueUs(commit);
    dueRefreshUs = PlannedShowUs(due, *grid);
    if (static_cast<int32_t>(now - due) < 0) passTime = due;
  }
  const FlashSchedule::Step step = flash_.Pass(passTime, pace_, count_);
  using Event = FlashSchedule::Event;
  if (step.event == Event::kNotDue) return;
  if (step.event == Event::kLate) {
    ports_.sound.CancelCues();  // no further number comes
    if (observer_) observer_->OnLateSlot(questionNumber_, step.slot, step.due, now);
    return;
  }
  ExamDisplay& display = ports_.display;
  display.Clear();
  const bool watch = timing_ && flash_.judgedOnPresentedTimes() && step.event != Event::kOver;
  if (watch) timing_->WatchNextFlip();
  if (step.event == Event::kShowNumber) {
    display.DrawFlashNumber(
        FlashedNumberOf(question_, static_cast<int>(flash_.numberIndex()), spec_, negatives_));
    display.Flip();
  } else if (step.event == Event::kBlank) {
    display.Flip();
  }
  if (watch && step.slot < watched_.size()) {
    watched_[step.slot] = {timing_->LastWatched(), dueRefreshUs, passTime, step.due,
                           handOverUs.value_or(ports_.clock.NowUs())};
    // A flip that handed nothing over is judged on its own time.
    if (watched_[step.slot].tag == 0) flash_.NotePresented(step.slot, passTime, pace_, count_);
  }
  if (observer_) {
    observer_->OnSlotChange(questionNumber_, step.slot, step.due, now, ports_.clock.NowUs());
  }
  if (step.event == Event::kBlank) {
    std::optional<uint32_t> measured = flash_.MeasuredLength();
    if (observer_ && measured && flash_.numberIndex() == count_) {
      observer_->OnFlashMeasured(questionNumber_, *measured, totalMs_);
    }
  }
}

void ExamEngine::PresentNextNumber() {
  const unsigned k = flash_.AdvanceNumber();
  if (k > count_) return;  // the next pass begins the answer phase
  if (k == 1) runningTotal_ = 0;
  const PresentKind kind = k == 1        ? PresentKind::kFirst
                           : k == count_ ? PresentKind::kLast
                                         : PresentKind::kMiddle;
  const int value = question_.values[k];
  if (presentation_) presentation_->PresentNumber(kind, value, runningTotal_);
  runningTotal_ += value;
}

void ExamEngine::AnswerPass(uint32_t now) {
  if (!answer_.phaseBegun) {
    answer_.inputLocked = false;
    ports_.sound.AnswerCue();
    answerStart_ = now;
    answer_.phaseBegun = true;
    answerElapsed_ = 0;
  }
  const int remaining = static_cast<int>((settings_.answerLimitMs - answerElapsed_ + 999) / 1000);
  std::optional<uint32_t> flashMs;
  if (answer_.showFlashTime) flashMs = flash_.MeasuredLength().value_or(0);
  ExamDisplay& display = ports_.display;
  display.DrawFrame(FramePicture::kAnswerFrame,
                    AnswerStatusTexts(settings_.displayMode, remaining, flashMs));
  display.DrawAnswer(answer_.text());
  display.Flip();
}

void ExamEngine::Judge(uint32_t now) {
  answerStart_.reset();
  if (previousSubState_ != kJudge) {
    previousSubState_ = kJudge;
    ports_.display.ClearBothPages();
    judgeTime_ = now;
  }
  if (AnswerMatches(answer_.text(), question_.sum())) {
    ++correct_;
  } else {
    answer_.ClearText();
  }
  subState_ = kAdvance;
  EndQuestion();
}

bool ExamEngine::OnKeyDown(const ExamKey& key) {
  if (!running_) return false;
  const bool editing = subState_ == kFlashAndAnswer && !answer_.inputLocked;
  switch (key.kind) {
    case ExamKey::kF6:
      ports_.display.ClearPage();
      Leave();
      break;
    case ExamKey::kEscape:
      ports_.display.ClearBothPages();
      previousSubState_ = kAdvance;
      Leave();
      break;
    case ExamKey::kEnter:
      if (editing) subState_ = kJudge;
      break;
    case ExamKey::kF5:
      if (editing) answer_.showFlashTime = true;
      break;
    default:
      if (editing) answer_.Edit(key);
      break;
  }
  return true;
}

void ExamEngine::Leave() {
  DropScheduling();
  ports_.sound.CancelCues();
  running_ = false;
  left_ = true;
  subState_ = kTitle;
  EndQuestion();
}

void ExamEngine::EndQuestion() {
  if (!observer_) return;
  observer_->OnSoundReport(questionNumber_, ports_.sound.TakeReport());
  observer_->OnQuestionEnd();
}

}  // namespace kalvora
