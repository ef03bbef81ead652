#pragma once
// The list-type menu: reads every record book into the students table once,
// then opens the results-management list of the type chosen.
#include "core/lists/ListSearch.h"
#include "core/lists/StudentsTable.h"
#include "ui/screens/StationScreen.h"

class QProgressBar;

namespace kalvora {

class CDialogExList : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 102;
  enum Id {
    kIdLatestList = 1001,  // 生徒名簿（F2）
    kIdPeriodList = 1002,  // 月間受験者名簿（F3）
    kIdGradeList = 1003,   // 級別名簿（F4）
    kIdProgress = 1004,
  };

  explicit CDialogExList(StationContext& context, QWidget* parent = nullptr);

  bool Loaded() const { return loaded_; }
  const StudentsTable& Table() const { return table_; }

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;
  void showEvent(QShowEvent* event) override;

 private:
  void EnsureLoaded();
  void OpenList(ListType type);

  QProgressBar* progress_;
  StudentsTable table_;
  bool loaded_ = false;
};

}  // namespace kalvora
