#pragma once
// Candidate identification: the birth date is typed, the exam entry list and
// the record-book index are searched, and the student confirms his or her name
// and the grade to sit. A teacher may choose a higher grade for this exam.
#include <array>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/screens/IdentificationSearch.h"
#include "core/store/RosterEntry.h"
#include "ui/screens/StationScreen.h"

class QListWidget;

namespace kalvora {

class CEditSP;

class CDialogStart1 : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1546;
  enum Id {
    kIdUp = 1001,
    kIdDown = 1002,
    kIdGuidance = 1007,
    kIdSchoolName = 1031,
    kIdYear = 1075,
    kIdMonth = 1076,
    kIdDay = 1077,
    kIdNames = 1079,
    kIdSearch = 1081,
    kIdUnused = 1082,
    kIdOther = 1083,
    kIdChoose = 1084,
  };
  enum State {
    kDateEntry = 0,
    kYearField = 1,
    kMonthField = 2,
    kDayField = 3,
    kMessage = 66,
    kChoosing = 77,
    kConfirmed = 99,
  };

  explicit CDialogStart1(StationContext& context, QWidget* parent = nullptr);

  int state() const { return state_; }

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void StartOver();
  void OnDateFieldFocus(int field);
  bool AllDateFieldsFilled() const;
  void EnterByState();
  void Search();
  void ChooseFromList();
  void Confirm(const RosterEntry& student);
  void ShowMessageState(const std::string& text, const QString& otherCaption);
  void SelectRow(int row);
  void MoveSelection(int step);
  bool NavigationKey(int key);
  void OtherButton();
  void TeacherSkipGrade();
  void Start();
  void SetDateFields(bool enabled, bool clear);
  void SetGuidance(const std::string& cp932);
  std::string ChallengeGradeOf(const RosterEntry& student) const;

  std::array<CEditSP*, 3> dateFields_{};
  QListWidget* names_ = nullptr;
  int state_ = kDateEntry;
  RosterEntry search_;
  CandidateRecord candidate_;
  int chosen_ = 0;
};

}  // namespace kalvora
