#pragma once
// Roster editing: the exam entry list and the record books merged into one
// roster, students found in only one of them marked, and the name or birth
// date of a student in both corrected (entry-list line and record book).
#include <string>
#include <vector>

#include "core/roster/RosterTable.h"
#include "ui/screens/StationScreen.h"

class QDateEdit;

namespace kalvora {

class CEditSP;
class CListCtrlSP;

class CDialogRegEdt : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 129;
  enum Id {
    kIdList = 1020,
    kIdName = 1021,
    kIdBirthDate = 1022,
    kIdInfo = 1023,
    kIdHint = 1024,
    kIdUpdate = 1025,
  };

  explicit CDialogRegEdt(StationContext& context, QWidget* parent = nullptr);
  ~CDialogRegEdt() override;

  CListCtrlSP* list() const { return list_; }
  bool selected() const { return selected_; }
  const std::vector<ListedRosterRow>& rows() const { return listed_; }
  // The roster row shown in list row n (after any sorting).
  const RosterRow& RowAt(int n) const;

 protected:
  void OnCommand(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildRoster();
  void FillList();
  void SortBy(int column);
  void OnRowClick(const QPoint& pos);
  void ClearSelection();
  void Update();

  CListCtrlSP* list_ = nullptr;
  CEditSP* name_ = nullptr;
  QDateEdit* birthDate_ = nullptr;
  std::vector<RosterRow> roster_;
  std::vector<ListedRosterRow> listed_;
  bool selected_ = false;
  std::string oldName_;
  std::string oldBirthDate_;
};

}  // namespace kalvora
