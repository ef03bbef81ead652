#pragma once
// A student's progress at a glance, opened from results browsing: the chart
// of the record book, a short summary beside it, and the one-page progress
// report (成績の記録) for parents. Esc returns to browsing.
#include <QString>

#include "core/app/CandidateRecord.h"
#include "core/progress/StudentProgress.h"
#include "ui/screens/StationScreen.h"

namespace kalvora {

class ProgressChartView;

class CDialogGraph : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1560;
  enum Id {
    kIdChart = 1561,
    kIdSummary = 1562,
    kIdPrint = 1563,  // 成績の記録印刷(F4)
  };

  // student: school, name and birth date, as results browsing holds them.
  CDialogGraph(StationContext& context, const CandidateRecord& student, QWidget* parent = nullptr);

  const StudentProgress& Progress() const { return progress_; }
  ProgressChartView* Chart() const { return chart_; }
  // The PDF file of the last report printed to a file; empty otherwise.
  const QString& LastReportFile() const { return lastReportFile_; }

 protected:
  void OnCommand(int id) override;

 private:
  void PrintReport();
  QString SummaryText(int lineLimit) const;

  CandidateRecord student_;
  CalendarDate today_;
  StudentProgress progress_;
  ProgressChartView* chart_ = nullptr;
  QString lastReportFile_;
};

}  // namespace kalvora
