#pragma once
// The teacher menu: a launcher for the teacher tools, opened from the main menu
// after the access code.
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogStartT : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 133;
  enum Id {
    kIdResults = 4,          // 成績閲覧・指定賞状印刷(F5)
    kIdBatchPrint = 1013,    // 賞状一括印刷(F7)
    kIdLists = 1015,         // リスト出力(F6)
    kIdRegistration = 1050,  // 生徒登録(F8)
    kIdMaintenance = 1060,   // 情報編集(F9)
    kIdSettings = 1009,      // 環境設定等(F12)
    kIdSchoolName = 1031,
  };

  explicit CDialogStartT(StationContext& context, QWidget* parent = nullptr);

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;
};

}  // namespace kalvora
