#pragma once
// A small modeless progress window for long roster work.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace kalvora {

class CDialogJustM : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1556;
  static constexpr int kIdBar = 1038;
  static constexpr int kIdCurrent = 1040;
  static constexpr int kIdTitle = 1041;

  explicit CDialogJustM(QWidget* parent = nullptr);

  void SetTitle(const QString& text);
  void SetCurrent(const QString& text);
  // Percentage 0..100.
  void SetPosition(int percent);

 private:
  QLabel* title_;
  QLabel* current_;
  QProgressBar* bar_;
};

}  // namespace kalvora
