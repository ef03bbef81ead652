#pragma once
// The results-management list of one list type: selects result lines from the
// students table, shows them, prints them on the result-list grid, writes them
// as CSV and copies that file to a USB memory stick; F9 writes the whole table
// as "FullDump.csv".
#include <string>
#include <vector>

#include "core/lists/ListSearch.h"
#include "core/lists/ResultList.h"
#include "core/lists/StudentsTable.h"
#include "ui/screens/StationScreen.h"

class QComboBox;
class QDateEdit;

namespace kalvora {

class CListCtrlSP;
class OutputProgress;

class CDialogExListAL : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1552;
  enum Id {
    kIdHeading = 1000,
    kIdList = 1001,
    kIdStartDate = 1002,
    kIdEndDate = 1003,
    kIdGrade = 1004,
    kIdSearch = 1005,
    kIdHint = 1006,
    kIdStartLabel = 1007,
    kIdEndLabel = 1008,
    kIdGradeLabel = 1009,
    kIdPrint = 1010,  // 成績管理情報の印刷(F7)
    kIdUsb = 1011,    // 成績管理情報のUSBﾒﾓﾘへの出力(F8)
    kIdOutputProgress = 1012,  // while the list is printed or written
  };

  // The table belongs to the list-type menu and outlives this screen.
  CDialogExListAL(StationContext& context, const StudentsTable& table, ListType type,
                  QWidget* parent = nullptr);
  ~CDialogExListAL() override;

  const std::vector<ListRow>& Rows() const { return rows_; }
  // Where the type's CSV file and "FullDump.csv" are written: the program folder.
  std::string OutputPath(const std::string& fileName) const;
  OutputProgress* Progress() const { return progress_; }

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;

 private:
  void Search();
  void FillList();
  void ShowTypeHeading();
  void Print();
  void OutputToUsb();
  void WriteFullDumpFile();
  std::string SchoolName() const;

  const StudentsTable& table_;
  ListType type_;
  CListCtrlSP* list_;
  QDateEdit* start_;
  QDateEdit* end_;
  QComboBox* grade_;
  OutputProgress* progress_;
  std::vector<ListRow> rows_;
};

}  // namespace kalvora
