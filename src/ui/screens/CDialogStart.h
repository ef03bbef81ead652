#pragma once
// The main menu between exams: Enter starts identification, Esc ends the
// program, Shift+F12 and the access code open the teacher menu, F10 redraws.
#include "core/app/ScreenFlow.h"
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogStart : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 130;
  enum Id {
    kIdExam = 1,
    kIdQuit = 2,
    kIdTeacher = 3,
    kIdSystemTest = 1030,
    kIdSchoolName = 1031,
    kIdRedisplay = 1074,
  };

  explicit CDialogStart(StationContext& context, QWidget* parent = nullptr);

  // What the screen flow does next; 0 (quit) until something else was chosen.
  MenuOutcome menuResult() const { return menuResult_; }

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;

 private:
  void ShowSchoolName();
  void StartIdentification();
  void OpenTeacherMenu();

  MenuOutcome menuResult_ = MenuOutcome::kQuit;
};

}  // namespace kalvora
