#pragma once
// The exam start: the student's name and the grade's pace, the grade's
// announcement, then Enter to start or Esc back to the main menu.
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogGo : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 135;
  static constexpr int kIdPace = 1032;
  static constexpr int kIdName = 1033;

  explicit CDialogGo(StationContext& context, QWidget* parent = nullptr);

 protected:
  void OnCommand(int id) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Announce();
  bool hasCandidate() const;
};

}  // namespace kalvora
