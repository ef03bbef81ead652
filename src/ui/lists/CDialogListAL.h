#pragma once
// Batch certificate printing: the passed results of a period and a range of
// grades whose certificate is not issued yet, printed in one job; a right
// click on a row prints that row's certificate alone.
#include <vector>

#include "core/lists/BatchCertificates.h"
#include "core/lists/ListSearch.h"
#include "core/lists/StudentsTable.h"
#include "ui/screens/StationScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QProgressBar;

namespace kalvora {

class CListCtrlSP;
class OutputProgress;

class CDialogListAL : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1551;
  enum Id {
    kIdList = 1001,
    kIdProgress = 1002,
    kIdStartDate = 1003,
    kIdEndDate = 1004,
    kIdUpperGrade = 1005,
    kIdLowerGrade = 1006,
    kIdDoubleIssue = 1007,
    kIdSearch = 1008,
    kIdHint = 1009,
    kIdListLabel = 1010,
    kIdBatchPrint = 1011,  // 賞状の一括印刷(F7)
  };

  explicit CDialogListAL(StationContext& context, QWidget* parent = nullptr);
  ~CDialogListAL() override;

  // The rows shown, in list order (table positions).
  const std::vector<ListRow>& Rows() const { return rows_; }
  const StudentsTable& Table() const { return table_; }
  // True once the table was loaded on opening.
  bool Loaded() const { return loaded_; }
  OutputProgress* Progress() const { return output_; }

 protected:
  void OnCommand(int id) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadAndSearch();
  void Search();
  void FillList();
  void PrintBatch();
  void PrintSingle(int position);
  BatchRules Rules() const;
  BatchOutcome RunJob(const std::vector<ListRow>& rows);

  CListCtrlSP* list_;
  QProgressBar* progress_;
  OutputProgress* output_;
  QDateEdit* start_;
  QDateEdit* end_;
  QComboBox* upper_;
  QComboBox* lower_;
  QCheckBox* doubleIssue_;
  StudentsTable table_;
  std::vector<ListRow> rows_;
  bool loaded_ = false;
};

}  // namespace kalvora
