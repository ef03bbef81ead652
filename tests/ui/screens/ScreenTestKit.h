#pragma once
// Helpers for driving real screens offscreen: answering the message boxes they
// open, acting on a nested screen once it is shown, and a station context.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/app/FrameSettings.h"
#include "core/app/SettingsStore.h"
#include "core/app/StationConfig.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"
#include "ui/app/FontSubstitution.h"
#include "ui/app/StationContext.h"

namespace kalvora::test {

// Presses OK on every message box that opens while it lives and keeps what it said.
class MessageBoxAnswerer {
 public:
  struct Seen {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
  };

  MessageBoxAnswerer() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

  const std::vector<Seen>& seen() const { return seen_; }
  void clear() { seen_.clear(); }

 private:
  void Answer() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // A mark on the box itself: a new box may reuse an old one's address.
      if (!box || !box->isVisible() || box->property("answered").toBool()) continue;
      box->setProperty("answered", true);
      seen_.push_back({box->text(), box->windowTitle(), box->icon()});
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        box->reject();
      }
    }
  }

  QTimer timer_;
  std::vector<Seen> seen_;
};

// Runs the action once a visible top-level widget of type T appears (typically
// a nested modal screen), from inside that screen's own event loop.
template <class T>
void WhenShown(std::function<void(T*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* t = dynamic_cast<T*>(w);
      if (t && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        action(t);
        return;
      }
    }
  });
  timer->start();
}

// Runs a modal screen, doing `drive` on it from inside its own loop; returns the exec() result.
template <class T>
int ExecDriven(T& screen, std::function<void(T*)> drive) {
  QTimer::singleShot(0, &screen, [&screen, drive] { drive(&screen); });
  return screen.exec();
}

// A station context with its own settings store in a temporary folder.
struct ContextFixture {
  ContextFixture() {
    InstallFontSubstitutions();
    settingsStore.Load(dir.Path("Registration.dat"));
    settings.schoolName = Utf8ToCp932("そろばん塾");
    settings.schoolNumber = "0123";
    settings.printTiming = "AFT";
    settings.printThreshold = "10";
    context.settings = &settings;
    context.settingsStore = &settingsStore;
    context.config = &config;
    context.pictureFolder = QString::fromStdString(dir.Path("PNG"));
    context.soundFolder = QString::fromStdString(dir.Path("SOUND"));
  }

  TempDir dir;
  SettingsStore settingsStore;
  FrameSettings settings;
  StationConfig config;
  StationContext context;
};

inline QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace kalvora::test
