#pragma once
// The information-editing menu of the teacher side: roster editing, deletion
// of students' result data and deletion of single result lines.
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogKankyo2 : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1553;
  enum Id {
    kIdRosterEditing = 1038,  // 検定名簿の編集（更新）(F6)
    kIdDeleteFiles = 1026,    // 成績データの削除（除籍処理）(F7)
    kIdDeleteLines = 1027,    // 成績データの編集（検定情報削除）(F8)
  };

  explicit CDialogKankyo2(StationContext& context, QWidget* parent = nullptr);

 protected:
  void OnCommand(int id) override;
};

}  // namespace kalvora
