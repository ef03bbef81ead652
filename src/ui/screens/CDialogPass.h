#pragma once
// The teacher access code: a small window on top of everything that grants
// access only to the exact four-character code of the settings.
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CEditSP;

class CDialogPass : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 144;
  static constexpr int kIdCode = 1073;
  // Shown while the school's settings could not be read and the new
  // station's code is in force because of it.
  static constexpr const char* kDamagedNoteName = "damagedSettingsNote";

  explicit CDialogPass(StationContext& context, QWidget* parent = nullptr);

  bool granted() const { return granted_; }

 protected:
  void OnCommand(int id) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Check();

  CEditSP* code_;
  bool granted_ = false;
};

}  // namespace kalvora
