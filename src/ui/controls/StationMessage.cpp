#include "ui/controls/StationMessage.h"

#include <QWidget>

namespace kalvora {

void ShowStationMessage(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
}

bool AskStationQuestion(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon) {
  QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace kalvora
