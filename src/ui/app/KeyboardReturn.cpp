#include "ui/app/KeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kalvora {

void KeyboardReturn::InstallOn(QObject* owner) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
  qApp->installEventFilter(new KeyboardReturn(owner));
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Hide || !watched->isWidgetType() || pending_ || remapping_)
    return false;
  // A window that is still shown was only given a new surface here.
  const auto* widget = static_cast<QWidget*>(watched);
  if (widget->isWindow() && !widget->isVisible()) {
    pending_ = true;
    // After the closing window's own hide has reached the compositor.
    QTimer::singleShot(0, this, [this] { ReturnToTopScreen(); });
  }
  return false;
}

void KeyboardReturn::ReturnToTopScreen() {
  pending_ = false;
  QWidget* top = QApplication::activeModalWidget();
  if (!top || !top->isVisible() || top->isActiveWindow()) return;
  QWindow* window = top->windowHandle();
  if (!window) return;
  // The widget stays shown (a hide would end its exec()); only its surface is new.
  remapping_ = true;
  window->setVisible(false);
  window->setVisible(true);
  remapping_ = false;
}

}  // namespace kalvora
