#pragma once
// When a screen or a message box closes, the keyboard goes back to the window
// under it: the modal screen left on top, else the full-screen window.
// Weston's kiosk shell gives it to no window when a nested top-level goes, and
// without xdg-activation a client cannot ask for it: the screen that is left
// on top is mapped anew, which the shell activates like any new window.
// Only on Wayland; other platforms hand the keyboard back themselves.
#include <QObject>
#include <QWidget>
#include <functional>

class QTimer;

namespace kalvora {

class KeyboardReturn : public QObject {
 public:
  // Watches the application's windows; `fullScreen` takes the keyboard when
  // no modal screen is left. Does nothing off Wayland.
  static void InstallOn(QWidget* fullScreen);
  // Gives the keyboard to `window`, a shown full-screen window that no modal
  // screen covers, at once and before anything is timed on it: for the exam
  // view when its title or start screen has closed. Returns once the new
  // surface is on screen and has the keyboard. Does nothing off Wayland.
  static void ReturnTo(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KeyboardReturn(QWidget* fullScreen) : QObject(fullScreen), fullScreen_(fullScreen) {}
  void ReturnToTopScreen();
  static bool OnWayland();
  static void Remap(QWidget* window);
  static void WaitFor(const std::function<bool()>& done, int boundMs, QTimer& wake);
  QWidget* fullScreen_;  // the owner: lives as long as this
  bool pending_ = false;
  bool remapping_ = false;
};

}  // namespace kalvora
