#pragma once
// Student registration (個人データ定義): a new student is added to the exam
// entry list with a record book that starts with the registration line, or a
// registered student gets a skip grade. Both start with a search by name
// and/or birth date.
#include <string>
#include <vector>

#include "core/app/CandidateRecord.h"
#include "core/roster/RegistrationRules.h"
#include "core/store/RosterEntry.h"
#include "ui/screens/StationScreen.h"

class QComboBox;
class QDateEdit;

namespace kalvora {

class CEditSP;

class CDialogKojin : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 130;
  enum Id {
    kIdName = 1001,
    kIdBirthDate = 1002,
    kIdGrades = 1003,
    kIdGradeLabel = 1004,
    kIdStatus = 1005,
    kIdInfo = 1006,
    kIdSearch = 1010,
    kIdRegister = 1011,
    kIdSkipGrade = 1012,
    kIdTitle = 1030,
    kIdSchoolName = 1031,
  };

  explicit CDialogKojin(StationContext& context, QWidget* parent = nullptr);

  RegistrationState state() const { return state_; }

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;

 private:
  void BuildControls();
  void EnterState(RegistrationState state);
  void Search();
  void SetUpSkipGrade();
  void Register();
  void SkipGrade();
  void SetStatus(const std::string& cp932);
  void SetInfo(const std::string& cp932);
  std::string NowStamp() const;

  CEditSP* name_ = nullptr;
  QDateEdit* birthDate_ = nullptr;
  QComboBox* grades_ = nullptr;
  std::vector<std::string> rows_;
  bool kyuOnly_ = false;
  RegistrationState state_ = RegistrationState::kSearching;
  bool skipArmed_ = false;
  CandidateRecord key_;  // name and birth date of the search
  RosterEntry found_;    // the first match, with its bytes as stored
  SkipSetUp setUp_;
};

}  // namespace kalvora
