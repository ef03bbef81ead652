#pragma once
// The small dialog in which the person setting up a PC enters the school's
// name and number and the certification body, once, at the first start.
#include <QDialog>
#include <functional>
#include <string>

#include "core/app/SchoolSetup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kalvora {

class SchoolSetupDialog : public QDialog {
  Q_OBJECT
 public:
  // Stores an accepted set-up; returns a fault message (the dialog stays open
  // and shows it) or empty.
  using Apply = std::function<std::string(const SchoolSetup& setup, bool kiosk)>;

  SchoolSetupDialog(const std::string& stationFolder, Apply apply, QWidget* parent = nullptr);

  SchoolSetup Entered() const;
  QString Message() const;

 private:
  void TryAccept();

  Apply apply_;
  QLineEdit* name_;
  QLineEdit* number_;
  QComboBox* body_;
  QCheckBox* kiosk_;
  QLabel* message_;
};

}  // namespace kalvora
