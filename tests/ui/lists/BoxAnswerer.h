#pragma once
// Answers every message box that opens while it lives with the button that
// `choose` names, and keeps what each box said.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace kalvora::test {

class BoxAnswerer {
 public:
  using Chooser = std::function<QMessageBox::StandardButton(QMessageBox*)>;

  explicit BoxAnswerer(Chooser choose = [](QMessageBox*) { return QMessageBox::Ok; })
      : choose_(std::move(choose)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start(5);
  }

  QStringList captions, texts;
  QList<QMessageBox::Icon> icons;

 private:
  void Answer() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible() || box->property("answered").toBool()) continue;
      box->setProperty("answered", true);
      captions.push_back(box->windowTitle());
      texts.push_back(box->text());
      icons.push_back(box->icon());
      if (QAbstractButton* b = box->button(choose_(box))) {
        b->click();
      } else {
        box->reject();
      }
    }
  }

  Chooser choose_;
  QTimer timer_;
};

}  // namespace kalvora::test
