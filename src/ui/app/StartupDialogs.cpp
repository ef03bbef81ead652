#include "ui/app/StartupDialogs.h"

#include <QMessageBox>
#include <QString>
#include <cstdio>

namespace kalvora {

void ShowStartupError(const StartupMessage& message) {
  std::fprintf(stderr, "kalvora: %s: %s\n", message.caption, message.text);
  std::fflush(stderr);
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(message.caption),
                  QString::fromUtf8(message.text), QMessageBox::Ok);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace kalvora
