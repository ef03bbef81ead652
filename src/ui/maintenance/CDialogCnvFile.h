#pragma once
// The data conversion of the command line "CNVFILE": SKMNFORM3.TXT of the
// configuration folder becomes the record file SKMNFORM3.DAT. OK converts and
// ends the program; Cancel lets the normal start go on.
#include <string>

#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogCnvFile : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1545;

  CDialogCnvFile(StationContext& context, std::string dataRoot, QWidget* parent = nullptr);

 protected:
  void OnCommand(int id) override;

 private:
  std::string dataRoot_;
};

}  // namespace kalvora
