#include "ui/app/ExamKeyMap.h"

namespace kalvora {

std::optional<ExamKey> ExamKeyFor(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return ExamKey::Digit(qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return ExamKey{ExamKey::kBackspace};
    case Qt::Key_Delete:
      return ExamKey{ExamKey::kDelete};
    case Qt::Key_Minus:
      return ExamKey{ExamKey::kMinus};
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ExamKey{ExamKey::kEnter};
    case Qt::Key_F5:
      return ExamKey{ExamKey::kF5};
    case Qt::Key_F6:
      return ExamKey{ExamKey::kF6};
    case Qt::Key_Escape:
      return ExamKey{ExamKey::kEscape};
    default:
      return std::nullopt;
  }
}

}  // namespace kalvora
