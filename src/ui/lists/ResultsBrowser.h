#pragma once
// The screen that both results browsers share: the names list of every record
// book and the results list of the selected student, with their keys
// (PageUp/PageDown with wrap-around, ↑/↓ with wrap-around) and the sortable
// columns. The two browsers add their own buttons.
#include <string>
#include <vector>

#include "core/app/CandidateRecord.h"
#include "core/store/ResultRecord.h"
#include "ui/screens/StationScreen.h"

class QListWidget;

namespace kalvora {

class CListCtrlSP;

class ResultsBrowser : public StationScreen {
  Q_OBJECT

 public:
  enum Id {
    kIdNames = 1005,        // names list
    kIdResultLines = 1006,  // results list (report view)
    kIdNamesLabel = 1007,
    kIdResultsLabel = 1008,
    kIdNamesHint = 1009,
    kIdResultsHint = 1010,
  };

  ~ResultsBrowser() override;

  QListWidget* names() const { return names_; }
  CListCtrlSP* results() const { return results_; }
  int SelectedName() const { return selectedName_; }
  int SelectedRow() const { return selectedRow_; }
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return ascending_; }

 protected:
  // hintNames/hintResults: the hints under the lists (UTF-8).
  ResultsBrowser(StationContext& context, int dialogId, const char* hintNames,
                 const char* hintResults, int hintHeight, QWidget* parent);

  bool OnKey(QKeyEvent* event) override;
  // After a name was selected (mouse or keys) or deselected.
  virtual void OnNameSelectionChanged() {}

  // The lookup key: the school and the selected student.
  const CandidateRecord& Student() const { return student_; }
  // The student of names-list item n (CP932, from the item's own bytes).
  bool StudentAt(int n, std::string& name, std::string& birthDate) const;
  int NameCount() const;

  // The selected row's line as the book had it when the list was filled.
  bool SelectedLine(ResultRecord& line) const;
  // Rebuilds the results list of the selected student: column 0, descending.
  void ReloadResults();
  void ClearNameSelection();

  void SelectName(int n);
  void SelectRow(int row);

 private:
  void FillNames();
  void BuildColumns();
  void LoadLines();
  void SortLines();
  void ShowLines();
  void OnHeaderClicked(int column);
  void MoveName(int step);
  void MoveRow(int step);

  QListWidget* names_ = nullptr;
  CListCtrlSP* results_ = nullptr;
  CandidateRecord student_;
  int selectedName_ = -1;
  int selectedRow_ = -1;
  int sortColumn_ = 0;
  bool ascending_ = false;
  std::vector<ResultRecord> lines_;  // line n is lines_[n - 1]
  std::vector<int> order_;           // line numbers in display order
  bool changing_ = false;            // selection changes made by the screen itself
};

}  // namespace kalvora
