#pragma once
// The skip-grade choice: a teacher picks, for one exam, a grade above the one
// the student is challenging now.
#include <string>
#include <vector>

#include "ui/screens/StationScreen.h"

class QComboBox;

namespace kalvora {

class CDialogTobi : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 145;
  static constexpr int kIdHeading = 1090;
  static constexpr int kIdGrades = 1089;

  // Texts are CP932: the student's name, birth date and current challenge grade.
  CDialogTobi(StationContext& context, const std::string& name, const std::string& birthDate,
              const std::string& grade, QWidget* parent = nullptr);

  // The chosen grade after IDOK; the current grade otherwise.
  const std::string& grade() const { return grade_; }

 protected:
  void OnCommand(int id) override;

 private:
  void TakeChoice();

  std::string grade_;
  std::vector<std::string> rows_;
  QComboBox* grades_;
};

}  // namespace kalvora
