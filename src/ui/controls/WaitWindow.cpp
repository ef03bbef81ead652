#include "ui/controls/WaitWindow.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace kalvora {
namespace {

// Esc and the window's close button do nothing while the work runs.
class WaitDialog : public QDialog {
 public:
  WaitDialog(QWidget* parent, const QString& text, const QString& caption) : QDialog(parent) {
    setObjectName("waitWindow");
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName("waitText");
    layout->addWidget(label);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);  // no measure of how far: it moves while the work runs
    layout->addWidget(bar);
  }
  void Finish() {
    finished_ = true;
    accept();
  }
  void reject() override {
    if (finished_) QDialog::reject();
  }

 private:
  bool finished_ = false;
};

}  // namespace

void RunWithWaitWindow(QWidget* parent, const QString& text, const QString& caption,
                       const std::function<void()>& work) {
  WaitDialog window(parent, text, caption);
  std::unique_ptr<QThread> thread(QThread::create(work));
  QObject::connect(thread.get(), &QThread::finished, &window, [&window] { window.Finish(); });
  thread->start();
  window.exec();
  // The window's loop also ends when the station is told to quit: the work is finished first.
  thread->wait();
}

}  // namespace kalvora
