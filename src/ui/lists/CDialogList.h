#pragma once
// Results browsing (teacher menu F5): one student's record book at a time, the
// certificate of a chosen result, the printed result list and its CSV file,
// and the CSV file onto a USB memory stick.
#include <string>

#include "core/lists/ResultList.h"
#include "ui/lists/ResultsBrowser.h"

namespace kalvora {

class CDialogList : public ResultsBrowser {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1550;
  enum Id {
    kIdCertificate = 1011,     // 選択成績表の賞状印刷(F7)
    kIdClearSelection = 1012,  // 選択解除(F3)
    kIdListPrint = 1013,       // 全員リスト印刷(F4) / 選択リスト印刷(F4)
    kIdUsb = 1014,             // 全員USB出力(F5) / 選択USB出力(F5)
  };
  enum OutputMode { kSelectedStudent = 1, kAllStudents = 2 };

  explicit CDialogList(StationContext& context, QWidget* parent = nullptr);

  int Mode() const { return mode_; }
  // The list of the current output mode, as printed and written (today's date in the title).
  ResultListDocument CurrentList() const;
  // Where the CSV file of the current mode is written.
  std::string CsvPath() const;

 protected:
  void OnCommand(int id) override;
  void OnNameSelectionChanged() override;

 private:
  void PrintChosenCertificate();
  void PrintList();
  void OutputToUsb();
  bool WriteCsv(const ResultListDocument& list);

  int mode_ = kAllStudents;
};

}  // namespace kalvora
