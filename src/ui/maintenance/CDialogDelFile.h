#pragma once
// The result-data screen of the information-editing menu: every record book
// in a list, and deleting or moving the chosen students' books (the students
// also leave the exam entry list).
#include <string>
#include <vector>

#include "ui/screens/StationScreen.h"

class QListWidget;

namespace kalvora {

class CDialogDelFile : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1554;
  enum Id {
    kIdList = 1023,    // 成績データリスト
    kIdDelete = 1024,  // 削除（F6)
    kIdMove = 1025,    // 移動（F7)
    kIdKeys = 1026,    // hidden: the key of each row
  };

  explicit CDialogDelFile(StationContext& context, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QListWidget* keys() const { return keys_; }

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;

 private:
  void FillList();
  // Keys of the selected rows, in row order.
  std::vector<std::string> SelectedKeys() const;
  void DeleteSelected();
  void MoveSelected();

  QListWidget* list_;
  QListWidget* keys_;
};

}  // namespace kalvora
