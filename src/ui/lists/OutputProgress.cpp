/*
 * Keeps a screen alive while a long output runs on its own thread. Begin shows the bar and puts an
 * event filter on the whole application, Step moves the bar and lets waiting events run, and End
 * takes the filter away. A cancel only sets a flag, which the output learns from the result of its
 * next Step. Each Begin needs its End, or the application stays deaf to keys.
 */
#include "ui/lists/OutputProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>

#include "ui/controls/CColorButton.h"
#include "ui/screens/StationScreen.h"

namespace kalvora {
namespace {
// Often enough for the bar to move smoothly and the button to answer at once;
// seldom enough to cost the output nothing.
constexpr qint64 kEventsEveryMs = 30;
}  // namespace

OutputProgress::OutputProgress(QWidget* screen, QProgressBar* bar, const QRect& cancelGeometry,
                               int fontPixels)
    : QObject(screen), screen_(screen), bar_(bar) {
  cancel_ = new CColorButton(QStringLiteral("中止(Esc)"), screen);
  cancel_->setObjectName(QString::number(kIdCancelOutput));
  cancel_->setGeometry(cancelGeometry);
  cancel_->SetFaces(kYellowFaces.face, kYellowFaces.pressed);
  QFont font = cancel_->font();
  font.setPixelSize(fontPixels);
  cancel_->setFont(font);
  cancel_->setFocusPolicy(Qt::NoFocus);
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

void OutputProgress::Begin() {
  cancelled_ = false;
  running_ = true;
  bar_->show();
  cancel_->show();
  cancel_->raise();
  bar_->setRange(0, 100);
  bar_->reset();
  bar_->setValue(0);
  qApp->installEventFilter(this);
  sinceEvents_.start();
  // Paints the bar and button now, as the first Step may be long in coming.
  QCoreApplication::processEvents();
}

bool OutputProgress::Step(int percent) {
  // The bar never moves back: after 40, a report of 35 leaves it at 40.
  if (percent > bar_->value()) bar_->setValue(percent);
  if (sinceEvents_.elapsed() >= kEventsEveryMs) {
    sinceEvents_.restart();
    QCoreApplication::processEvents();
  }
  return !cancelled_;
}

void OutputProgress::End() {
  qApp->removeEventFilter(this);
  running_ = false;
  bar_->hide();
  cancel_->hide();
}

bool OutputProgress::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Esc asks for the cancel; other keys are swallowed without effect.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancelled_ = true;
      return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // Only the cancel button takes clicks while the output runs.
      return watched != cancel_;
    case QEvent::Close:
      // The output is still running inside this screen's own call, so the screen must not close
      // under it.
      if (watched == screen_) {
        event->ignore();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace kalvora
