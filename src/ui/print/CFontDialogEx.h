#pragma once
// The font chooser of the print settings, reduced to what a certificate font
// needs: the face list, a sample and OK / Cancel. It lists the installed
// TrueType-like faces that can write Japanese (no vertical "@" faces) and the
// four faces the station's layout files name, which the station substitutes.
#include <QDialog>
#include <QFont>

class QLabel;
class QListWidget;

namespace kalvora {

class CFontDialogEx : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kIdFaceList = 1136;
  static constexpr int kIdSample = 1092;

  explicit CFontDialogEx(const QFont& initial, QWidget* parent = nullptr);

  // The face chosen (also before OK); empty when none is selected.
  QString FaceName() const;
  QListWidget* faceList() const { return faces_; }
  QLabel* sample() const { return sample_; }

  // The faces the chooser offers, sorted.
  static QStringList OfferedFaces();

 private:
  void ShowSample();

  QListWidget* faces_;
  QLabel* sample_;
};

}  // namespace kalvora
