#pragma once
// The position screen of the print settings: a correction to the right and
// upwards for each printed item, kept in the body's corrections file.
#include <array>

#include "core/print/LayoutFiles.h"
#include "ui/screens/StationScreen.h"

class QLineEdit;

namespace kalvora {

class UpDownControl;

class CDialogPrPos : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 143;
  static constexpr int kIdFirstRowLabel = 1100;
  // dX and dY fields per item, in the file order of the items.
  static constexpr std::array<std::array<int, 2>, kCertificateItemCount> kFieldIds = {{
      {1036, 1039}, {1041, 1043}, {1049, 1051}, {1053, 1055}, {1057, 1059}}};

  explicit CDialogPrPos(StationContext& context, QWidget* parent = nullptr);

  QLineEdit* field(int id) const;
  UpDownControl* upDown(int fieldId) const;
  // The label of the first row: "証書番号", or "塾名称" for body 1.
  static QString FirstRowLabel(int bodyNumber);

 protected:
  void OnCommand(int id) override;

 private:
  void Apply();

  std::string configFolder_;
  std::string letter_;
  CorrectionList values_{};
};

}  // namespace kalvora
