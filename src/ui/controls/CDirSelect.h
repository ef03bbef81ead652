#pragma once
// The folder chooser of the data-moving screen: a folder list only, no file names.
#include <QString>

class QWidget;

namespace kalvora {

class CDirSelect {
 public:
  static constexpr int kChosen = 1;
  static constexpr int kCancelled = 2;

  explicit CDirSelect(QWidget* parent, QString startFolder = QString());

  // 1 and the chosen folder, or 2 and an empty folder when cancelled.
  int Choose(QString& folder);

 private:
  static constexpr int kPlacesWidth = 150;

  QWidget* parent_;
  QString startFolder_;
};

}  // namespace kalvora
