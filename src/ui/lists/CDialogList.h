#pragma once
// Results browsing (teacher menu F5): one student's record book at a time, the
// certificate of a chosen result, the printed result list and its CSV file,
// and the CSV file onto a USB memory stick.
#include <memory>
#include <string>

#include "core/lists/BookRows.h"
#include "core/lists/ResultList.h"
#include "ui/lists/ResultsBrowser.h"


namespace kalvora {

class OutputProgress;

class CDialogList : public ResultsBrowser {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1550;
  enum Id {
    kIdCertificate = 1011,     // 選択成績表の賞状印刷(F7)
    kIdClearSelection = 1012,  // 選択解除(F3)
    kIdListPrint = 1013,       // 全員リスト印刷(F4) / 選択リスト印刷(F4)
    kIdUsb = 1014,             // 全員USB出力(F5) / 選択USB出力(F5)
    kIdOutputProgress = 1015,  // while a list is printed or written
    kIdProgressChart = 1016,   // 成績グラフ(F8), while a name is selected
  };
  enum OutputMode { kSelectedStudent = 1, kAllStudents = 2 };

  explicit CDialogList(StationContext& context, QWidget* parent = nullptr);

  int Mode() const { return mode_; }
  // The rows of the current output mode, as printed and written: each
  // student's book is read when its turn comes.
  std::unique_ptr<BookRows> CurrentRows() const;
  // The title of the current output mode (today's date in it).
  std::string CurrentTitle() const;
  // Where the CSV file of the current mode is written.
  std::string CsvPath() const;
  OutputProgress* Progress() const { return progress_; }

 protected:
  void OnCommand(int id) override;
  void OnNameSelectionChanged() override;

 private:
  void PrintChosenCertificate();
  void PrintList();
  void OutputToUsb();
  void ShowProgressChart();

  int mode_ = kAllStudents;
  OutputProgress* progress_ = nullptr;
};

}  // namespace kalvora
