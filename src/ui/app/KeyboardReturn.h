#pragma once
// When a screen closes, the keyboard goes back to the screen under it.
// Weston's kiosk shell gives it to no window when a nested top-level goes, and
// without xdg-activation a client cannot ask for it: the screen that is left
// on top is mapped anew, which the shell activates like any new window.
// Only on Wayland; other platforms hand the keyboard back themselves.
#include <QObject>

namespace kalvora {

class KeyboardReturn : public QObject {
 public:
  // Watches the application's windows; does nothing off Wayland.
  static void InstallOn(QObject* owner);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KeyboardReturn(QObject* owner) : QObject(owner) {}
  void ReturnToTopScreen();
  bool pending_ = false;
  bool remapping_ = false;
};

}  // namespace kalvora
