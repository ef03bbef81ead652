#pragma once
// The progress of a long output on a list screen (a printed list, a CSV file,
// a batch of certificates): a bar and a cancel button, shown while it runs.
// The output runs on the screen's own thread and calls Step as it goes; Step
// keeps the screen painted and lets the teacher press the button (or Esc).
// Nothing else on the screen reacts until the output ends.
#include <QElapsedTimer>
#include <QObject>
#include <QRect>

class QProgressBar;
class QWidget;

namespace kalvora {

class CColorButton;

class OutputProgress : public QObject {
  Q_OBJECT

 public:
  // bar: the screen's bar (shown only while something runs); the cancel button
  // is made at cancelGeometry with the screen's button faces.
  OutputProgress(QWidget* screen, QProgressBar* bar, const QRect& cancelGeometry, int fontPixels);

  static constexpr int kIdCancelOutput = 1090;

  // Shows the bar at 0 and the button.
  void Begin();
  // Moves the bar to percent; false once the teacher cancelled.
  bool Step(int percent);
  void End();

  bool Running() const { return running_; }
  bool Cancelled() const { return cancelled_; }
  CColorButton* CancelButton() const { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* screen_;
  QProgressBar* bar_;
  CColorButton* cancel_;
  QElapsedTimer sinceEvents_;
  bool running_ = false;
  bool cancelled_ = false;
};

}  // namespace kalvora
