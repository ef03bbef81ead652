/*
 * Turns a line edit and two arrow buttons into one integer spinner. Clicks, and the Up and Down
 * keys caught by an event filter on the field, all end in Step, which reads the field, moves
 * within the range and writes the number back.
 */
#include "ui/controls/UpDownControl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kalvora {

UpDownControl::UpDownControl(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy) {
  up_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  up_->setAutoRepeat(true);
  down_ = new QToolButton(this);
  down_->setArrowType(Qt::DownArrow);
  down_->setAutoRepeat(true);
  QFont small = font();
  small.setPixelSize(8);  // arrows only: the buttons carry no text
  for (QToolButton* b : {up_, down_}) {
    b->setFont(small);
    // Keeps the keyboard focus in the field while the arrows are clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  buddy_->installEventFilter(this);
}

void UpDownControl::SetRange(int low, int high) {
  low_ = low;
  high_ = high;
  // Moves only the remembered position; the field's text stays as it is. low must not exceed high,
  // or std::clamp is undefined.
  position_ = std::clamp(position_, low_, high_);
}

void UpDownControl::Step(int delta) {
  bool ok = false;
  const int typed = buddy_->text().trimmed().toInt(&ok);
  // Text that is no number steps from where the control last was.
  const long from = ok ? std::clamp(typed, low_, high_) : position_;
  // With the range 0 to 100, a typed 250 counts as 100, so a step up gives 100 and a step down 99.
  position_ = static_cast<int>(std::clamp<long>(from + delta, low_, high_));
  buddy_->setText(QString::number(position_));
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
