#pragma once
// The progress of a long output on a list screen (a printed list, a CSV file,
// a batch of certificates, a copy): a bar and a cancel button, shown while it
// runs. Run hands the work to a worker thread and returns when it has ended;
// meanwhile the screen ignores its own keys and clicks (but Esc and the cancel
// button) and every other window answers as anywhere else. Windows that tell
// the outcome are opened by the caller after Run, on the screen's thread.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <atomic>
#include <functional>
#include <vector>

class QProgressBar;
class QTimer;
class QWidget;

namespace kalvora {

class CColorButton;

class OutputProgress : public QObject {
  Q_OBJECT

 public:
  // bar: the screen's bar (shown only while something runs); the cancel button
  // is made at cancelGeometry with the screen's button faces.
  OutputProgress(QWidget* screen, QProgressBar* bar, const QRect& cancelGeometry, int fontPixels);
  ~OutputProgress() override;

  static constexpr int kIdCancelOutput = 1090;

  // Runs work on a worker thread until it returns. The bar shows at once, or
  // with barAtOnce false only from the first Step (one certificate needs none).
  void Run(const std::function<void()>& work, bool barAtOnce = true);
  // From the work: moves the bar to percent; false once the teacher cancelled.
  bool Step(int percent);
  // From the work: runs what must happen on the screen's thread (a print
  // dialog, a question) and waits for it.
  void OnScreenThread(const std::function<void()>& what);

  bool Running() const { return running_; }
  bool Cancelled() const { return cancelled_; }
  CColorButton* CancelButton() const { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowBar();
  void ShowPercent();
  void IgnoreScreenInput(bool ignore);

  QWidget* screen_;
  QProgressBar* bar_;
  CColorButton* cancel_;
  QTimer* poll_;
  std::vector<QPointer<QWidget>> quieted_;
  std::atomic<int> percent_{0};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> barShown_{false};
  bool running_ = false;
};

}  // namespace kalvora
