/*
 * Runs a long output on a worker thread while the screen's thread stays in a local event loop,
 * showing a bar and a cancel button. The worker only stores its percent and reads the cancel flag,
 * both atomic; a timer on the screen's thread moves the bar. Cancelling is cooperative: the button
 * or Esc sets the flag, and the work ends when it acts on Step's false. An event filter on the
 * screen's widgets holds back their input until Run returns.
 */
#include "ui/lists/OutputProgress.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <memory>

#include "ui/app/HeapSettings.h"
#include "ui/controls/CColorButton.h"
#include "ui/screens/StationScreen.h"

namespace kalvora {
namespace {
// Often enough for the bar to move smoothly; seldom enough to cost the output nothing.
constexpr int kBarEveryMs = 30;

}  // namespace

OutputProgress::OutputProgress(QWidget* screen, QProgressBar* bar, const QRect& cancelGeometry,
                               int fontPixels)
    : QObject(screen), screen_(screen), bar_(bar), poll_(new QTimer(this)) {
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
  poll_->setInterval(kBarEveryMs);
  connect(poll_, &QTimer::timeout, this, [this] { ShowPercent(); });
}

OutputProgress::~OutputProgress() {
  IgnoreScreenInput(false);
}

void OutputProgress::Run(const std::function<void()>& work, bool barAtOnce) {
  KeepLargeBlocksInHeap();  // for a host that did not call it first thing
  // The state of the last run is reset before the worker starts, since the work may call Step at
  // once.
  cancelled_ = false;
  percent_ = 0;
  barShown_ = false;
  running_ = true;
  IgnoreScreenInput(true);
  if (barAtOnce) ShowBar();
  QEventLoop loop;
  std::unique_ptr<QThread> worker(QThread::create(work));
  // Queued, so that a worker that ends before loop.exec() still ends the loop: the quit waits as
  // an event instead of being lost.
  connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  loop.exec();
  // finished is emitted shortly before the thread has really ended, and a QThread must not be
  // destroyed while it runs.
  worker->wait();
  poll_->stop();
  ShowPercent();
  running_ = false;
  IgnoreScreenInput(false);
  bar_->hide();
  cancel_->hide();
}

void OutputProgress::ShowBar() {
  bar_->setRange(0, 100);
  // ShowPercent moves the bar forward only, so a value left at 100 by an earlier run would hold it
  // there.
  bar_->reset();
  bar_->show();
  cancel_->show();
  cancel_->raise();
  barShown_ = true;
  bar_->setValue(0);
  poll_->start();
}

void OutputProgress::ShowPercent() {
  if (barShown_ && percent_ > bar_->value()) bar_->setValue(percent_);
}

bool OutputProgress::Step(int percent) {
  // A lower percent is ignored: 35 after 40 leaves 40. Comparing and storing are two steps, so one
  // thread at a time should report.
  if (percent > percent_) percent_ = percent;
  // The bar's first sight is waited for, so that what the teacher sees and
  // the cancel button belong to the same output.
  if (!barShown_ && !cancelled_)
    OnScreenThread([this] {
      ShowBar();
      ShowPercent();
    });
  return !cancelled_;
}

void OutputProgress::OnScreenThread(const std::function<void()>& what) {
  // A blocking queued call to the own thread would deadlock, so the work is done directly there.
  // From the worker, the call is served by the event loop in Run.
  if (QThread::currentThread() == thread()) {
    what();
    return;
  }
  QMetaObject::invokeMethod(this, what, Qt::BlockingQueuedConnection);
}

void OutputProgress::IgnoreScreenInput(bool ignore) {
  // Old filters go first, so repeated calls do not pile up; the QPointers are null for widgets
  // deleted meanwhile.
  for (const QPointer<QWidget>& w : quieted_)
    if (w) w->removeEventFilter(this);
  quieted_.clear();
  if (!ignore) return;
  // Only this screen's own widgets: windows opened meanwhile answer as anywhere else.
  quieted_.push_back(screen_);
  for (QWidget* w : screen_->findChildren<QWidget*>())
    if (w != cancel_ && !w->isWindow()) quieted_.push_back(w);
  for (const QPointer<QWidget>& w : quieted_) w->installEventFilter(this);
}

bool OutputProgress::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancelled_ = true;
      // True swallows the event, Esc included, so the focused widget sees no key.
      return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    case QEvent::Close:
      if (watched == screen_) {
        // The screen must not close while Run is still on its thread's stack.
        event->ignore();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace kalvora
