/*
 * Small always-on-top window with a title, a line for the current item and a percentage bar. The
 * owner shows it, sets the texts and calls SetPosition during its own work, which also gives the
 * window its chance to repaint.
 */
#include "ui/screens/CDialogJustM.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace kalvora {

CDialogJustM::CDialogJustM(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kDialogId));
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
  setFixedSize(420, 130);
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(16);
  setFont(font);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Needs the fixed size set above: on a 1920x1080 screen at the origin the centre is 959,539
    // and the window goes to 749,474.
    move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
  }
  title_ = new QLabel(QStringLiteral("表題"), this);
  title_->setObjectName(QString::number(kIdTitle));
  title_->setGeometry(20, 12, 380, 26);
  current_ = new QLabel(QStringLiteral("現在値"), this);
  current_->setObjectName(QString::number(kIdCurrent));
  current_->setGeometry(20, 42, 380, 26);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QString::number(kIdBar));
  bar_->setGeometry(20, 80, 380, 26);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->show();
}

void CDialogJustM::SetTitle(const QString& text) {
  title_->setText(text);
}

void CDialogJustM::SetCurrent(const QString& text) {
  current_->setText(text);
}

void CDialogJustM::SetPosition(int percent) {
  bar_->setValue(percent);
  // The owner works without returning to the event loop; show the change now.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kalvora
