#include "ui/app/KeyboardReturn.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kalvora {

namespace {
// Far more than a round trip to the compositor takes.
constexpr int kMapWaitMs = 500;
constexpr int kActivationWaitMs = 200;
}  // namespace

bool KeyboardReturn::OnWayland() {
  return QGuiApplication::platformName() == QLatin1String("wayland");
}

void KeyboardReturn::InstallOn(QWidget* fullScreen) {
  if (!OnWayland()) return;
  qApp->installEventFilter(new KeyboardReturn(fullScreen));
}

void KeyboardReturn::ReturnTo(QWidget* window) {
  if (!OnWayland() || !window || !window->isVisible() || window->isActiveWindow() ||
      QApplication::activeModalWidget())
    return;
  Remap(window);
  QWindow* handle = window->windowHandle();
  if (!handle) return;
  // The closed screen's own event loop is gone; this one waits for the
  // compositor's configure, hands it the first picture and sees the keyboard
  // come (a compositor without a seat never gives it: then only the bound).
  QTimer wake;  // ends each wait below at its bound even when nothing comes
  WaitFor([handle] { return handle->isExposed(); }, kMapWaitMs, wake);
  if (!handle->isExposed()) return;
  window->repaint();
  WaitFor([window] { return window->isActiveWindow(); }, kActivationWaitMs, wake);
}

void KeyboardReturn::WaitFor(const std::function<bool()>& done, int boundMs, QTimer& wake) {
  const QDeadlineTimer deadline(boundMs);
  wake.start(boundMs);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                    QEventLoop::ExcludeUserInputEvents);
  wake.stop();
}

void KeyboardReturn::Remap(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (!handle) return;
  // The widget stays shown (a hide would end its exec()); only its surface is new.
  handle->setVisible(false);
  handle->setVisible(true);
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
  if (!top) top = fullScreen_;
  if (!top->isVisible() || top->isActiveWindow()) return;
  // Not on screen: a new surface of it is on its way already (ReturnTo).
  if (!top->windowHandle() || !top->windowHandle()->isExposed()) return;
  remapping_ = true;
  Remap(top);
  remapping_ = false;
}

}  // namespace kalvora
