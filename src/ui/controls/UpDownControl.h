#pragma once
// An up-down control beside an edit field (its buddy): the arrows, and the Up
// and Down keys in the field, step the field's integer within the range. Typed
// text is left as typed, so that the screen can refuse what is out of range.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kalvora {

class UpDownControl : public QWidget {
  Q_OBJECT

 public:
  UpDownControl(QLineEdit* buddy, QWidget* parent = nullptr);

  void SetRange(int low, int high);
  int low() const { return low_; }
  int high() const { return high_; }
  // One step up (+1) or down (-1) from the buddy's value.
  void Step(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* buddy_;
  QToolButton* up_;
  QToolButton* down_;
  int low_ = 0;
  int high_ = 100;
  int position_ = 0;  // the last value it set or read
};

}  // namespace kalvora
