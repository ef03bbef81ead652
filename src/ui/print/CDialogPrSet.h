#pragma once
// The certificate print settings: print positions, fonts and a test print,
// with two hidden switches for the school's installer: the lowest kyu grade
// that gets a certificate (Shift+F12) and the print type (Shift+F11).
#include "ui/screens/StationScreen.h"

class QComboBox;

namespace kalvora {

class CDialogPrSet : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 138;
  enum Id {
    kIdTestPrint = 1030,     // テスト印刷
    kIdFonts = 1033,         // 印字フォント変更
    kIdPositions = 1035,     // 印字位置調整
    kIdGradeSwitch = 1051,   // 級切替, hidden
    kIdPrintType = 1064,     // 標準賞状 / カード賞状, hidden
  };

  explicit CDialogPrSet(StationContext& context, QWidget* parent = nullptr);

  QComboBox* printTypeBox() const { return printType_; }

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;

 private:
  void SwitchGradeThreshold();
  void StorePrintType(int item);
  void TestPrint();

  QComboBox* printType_ = nullptr;
};

}  // namespace kalvora
