#pragma once
// Deletion of single result lines (information-editing menu F8): the results
// browser with one button that removes the chosen line from the record book.
#include "ui/lists/ResultsBrowser.h"

namespace kalvora {

class CDialogList3 : public ResultsBrowser {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1555;
  enum Id {
    kIdDelete = 1015,  // 選択成績の情報削除(F6)
  };

  explicit CDialogList3(StationContext& context, QWidget* parent = nullptr);

 protected:
  void OnCommand(int id) override;

 private:
  void DeleteChosenLine();
};

}  // namespace kalvora
