#pragma once
// When a screen closes, the keyboard goes back to the screen under it.
// Weston's kiosk shell gives it to no window when a nested top-level goes, and
// without xdg-activation a client cannot ask for it: the screen that is left
// on top is mapped anew, which the shell activates like any new window.
// Only on Wayland; other platforms hand the keyboard back themselves.
#include <QObject>
#include <functional>

class QTimer;
class QWidget;

namespace kalvora {

class KeyboardReturn : public QObject {
 public:
  // Watches the application's windows; does nothing off Wayland.
  static void InstallOn(QObject* owner);
  // Gives the keyboard to `window`, a shown full-screen window that no modal
  // screen covers, at once and before anything is timed on it: for the exam
  // view when its title or start screen has closed. Returns once the new
  // surface is on screen and has the keyboard. Does nothing off Wayland.
  static void ReturnTo(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KeyboardReturn(QObject* owner) : QObject(owner) {}
  void ReturnToTopScreen();
  static bool OnWayland();
  static void Remap(QWidget* window);
  static void WaitFor(const std::function<bool()>& done, int boundMs, QTimer& wake);
  bool pending_ = false;
  bool remapping_ = false;
};

}  // namespace kalvora
