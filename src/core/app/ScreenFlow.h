#pragma once
// The screen flow run once per main-loop pass: main menu, exam start, exam
// run, result screens, and back to the main menu.
#include "core/app/PagedDisplay.h"

namespace kalvora {

enum class MenuOutcome { kQuit = 0, kStartExam = 3, kRedisplay = 55 };
enum class ExamStepResult { kContinue, kFinished, kLeft };

// What the flow asks of the frame. Every Show... call is a modal screen.
class FlowHost {
 public:
  virtual ~FlowHost() = default;
  virtual MenuOutcome ShowMainMenu() = 0;
  virtual void ResetExamTimes() = 0;
  virtual bool ExamStart() = 0;  // true: proceed to the exam run
  virtual void EnterExamRun() = 0;
  virtual ExamStepResult ExamStep() = 0;
  // The announcement and result screens; true when a certificate was printed.
  virtual bool ShowResultScreens() = 0;
  virtual void StopSound() = 0;
  virtual void RequestClose() = 0;
};

class ScreenFlow {
 public:
  enum State { kMainMenu = 0, kExamStart = 3, kExamRun = 4, kResults = 5 };

  ScreenFlow(FlowHost& host, PagedDisplay& pages) : host_(host), pages_(pages) {}

  // One pass; 0 while the frame is minimized, otherwise 1.
  int Step();
  void SetActive(bool active) { active_ = active; }

  State state() const { return state_; }
  int subState() const { return subState_; }

 private:
  void Enter(State s) {
    state_ = s;
    subState_ = 0;
  }
  void MainMenu();
  void ExamStart();
  void ExamRun();
  void Results();

  FlowHost& host_;
  PagedDisplay& pages_;
  bool active_ = true;
  State state_ = kMainMenu;
  int subState_ = 0;
};

}  // namespace kalvora
