#pragma once
// The end-of-exam picture with one button that leads to the announcement.
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogEnd1 : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1544;

  explicit CDialogEnd1(StationContext& context, QWidget* parent = nullptr);

 protected:
  void OnCommand(int id) override;
};

}  // namespace kalvora
