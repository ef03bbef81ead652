/*
 * Runs a state machine in which each call to Step gives the current state one turn. Enter changes
 * the state and clears the sub-state, and the new handler runs on the next pass. Outside the exam
 * run, a non-zero sub-state makes a handler return at once, so its modal screens are not shown
 * again.
 */
#include "core/app/ScreenFlow.h"

namespace kalvora {

int ScreenFlow::Step() {
  if (!active_) return 0;
  switch (state_) {
    case kMainMenu:
      MainMenu();
      break;
    case kExamStart:
      ExamStart();
      break;
    case kExamRun:
      ExamRun();
      break;
    case kResults:
      Results();
      break;
  }
  return 1;
}

void ScreenFlow::MainMenu() {
  if (subState_ != 0) return;
  pages_.ClearBothPages();
  host_.ResetExamTimes();
  pages_.FillBothPagesWithBackdrop();
  MenuOutcome outcome = host_.ShowMainMenu();
  subState_ = 1;
  pages_.ClearBothPages();
  switch (outcome) {
    case MenuOutcome::kQuit:
      // No Enter follows, so the sub-state stays 1 and later passes do not bring the menu back.
      host_.RequestClose();
      break;
    case MenuOutcome::kStartExam:
      Enter(kExamStart);
      break;
    case MenuOutcome::kRedisplay:
      pages_.InvertParity();
      Enter(kMainMenu);
      break;
  }
}

void ScreenFlow::ExamStart() {
  if (subState_ != 0) return;
  if (host_.ExamStart()) {
    Enter(kExamRun);
    host_.EnterExamRun();
  } else {
    Enter(kMainMenu);
  }
}

void ScreenFlow::ExamRun() {
  switch (host_.ExamStep()) {
    case ExamStepResult::kContinue:
      break;
    case ExamStepResult::kFinished:
      Enter(kResults);
      break;
    case ExamStepResult::kLeft:
      Enter(kMainMenu);
      break;
  }
}

void ScreenFlow::Results() {
  if (subState_ != 0) return;
  subState_ = 1;
  pages_.ClearOddPage();
  pages_.FillBothPagesWithBackdrop();
  bool printed = host_.ShowResultScreens();
  if (printed) pages_.InvertParity();
  pages_.ClearBothPages();
  host_.StopSound();
  Enter(kMainMenu);
}

}  // namespace kalvora
