#pragma once
// The font screen of the print settings: the face of each printed item, kept
// in the body's font file.
#include <array>

#include "core/print/LayoutFiles.h"
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogPrFnt : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1547;
  static constexpr int kIdFirstRowLabel = 1100;
  // Face text and "変更" button per item, in the file order of the items.
  static constexpr std::array<int, kCertificateItemCount> kFaceIds = {1052, 1053, 1054, 1055,
                                                                      1056};
  static constexpr std::array<int, kCertificateItemCount> kChangeIds = {1057, 1058, 1059, 1060,
                                                                        1061};

  explicit CDialogPrFnt(StationContext& context, QWidget* parent = nullptr);

  const FaceList& faces() const { return faces_; }

 protected:
  void OnCommand(int id) override;

 private:
  void ChangeFace(int row);
  void ShowFace(int row);

  std::string configFolder_;
  std::string letter_;
  FaceList faces_;  // CP932, each at most 31 bytes
};

}  // namespace kalvora
