#pragma once
// The environment-settings menu of the teacher side: leads to the certificate
// print settings, and copies the station's data onto a USB stick.
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogKankyo : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 131;
  enum Id {
    kIdPrintSettings = 4,  // 賞状印刷の設定(F9)
    kIdStickBackup = 5,    // データのバックアップ(USB)(F7)
  };

  explicit CDialogKankyo(StationContext& context, QWidget* parent = nullptr);

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;
};

}  // namespace kalvora
