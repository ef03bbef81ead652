/*
 * Filters text by two paths that share Accepts. Typed keys and committed input-method text are
 * checked before QLineEdit sees them and are refused with a message; a validator covers text that
 * arrives in other ways. Focus changes set the input method for this field and put the former
 * setting back.
 */
#include "ui/controls/CEditSP.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include "ui/controls/StationMessage.h"

namespace kalvora {
namespace {

// Keys that move between fields or close the screen are not characters to filter.
bool IsNavigationKey(int key) {
  // Such keys can carry a control character as their text, "\r" for Return for instance, which the
  // filter would refuse with a message.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return true;
    default:
      return false;
  }
}

// Pasted or dropped text passes the same filter, silently.
class FilterValidator : public QValidator {
 public:
  FilterValidator(int mode, QObject* parent) : QValidator(parent), mode_(mode) {}
  State validate(QString& input, int&) const override {
    for (QChar c : input) {
      if (!CEditSP::Accepts(mode_, c)) return Invalid;
    }
    return Acceptable;
  }

 private:
  int mode_;
};

}  // namespace

CEditSP::CEditSP(QWidget* parent) : QLineEdit(parent) {}

const char* CEditSP::RefusalText() {
  return "入力された文字は使用できません";
}

void CEditSP::SetFilterMode(int mode) {
  mode_ = mode;
  // setValidator does not delete the validator it replaces, so the old one is deleted here. The
  // new one copies the mode, which is why a mode change needs a new validator.
  delete validator();
  setValidator(Filters() ? new FilterValidator(mode_, this) : nullptr);
}

bool CEditSP::Accepts(int mode, QChar c) {
  const char16_t u = c.unicode();
  // Backspace is let through here, since its key event can carry "\b" as text.
  if (mode == kNoFilter || u == '\b') return true;
  // A full-width "１" (U+FF11) is refused even by the numeric mode.
  if (u > 127) return false;
  const bool digit = u >= '0' && u <= '9';
  const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  switch (mode) {
    case kNumeric:
      return digit || u == '-' || u == '.';
    case kAlphanumeric:
      return digit || letter || u == '-' || u == '.';
    case kPrintable:
      return u >= 0x20 && u < 0x7f;
    default:
      return true;
  }
}

bool CEditSP::AcceptsAll(const QString& text) const {
  for (QChar c : text) {
    if (!Accepts(mode_, c)) return false;
  }
  return true;
}

void CEditSP::Refuse() {
  // Listeners hear of the refusal before the message is shown.
  emit characterRefused();
  ShowStationMessage(this, QString::fromUtf8(RefusalText()),
                     QGuiApplication::applicationDisplayName(), QMessageBox::Warning);
}

void CEditSP::keyPressEvent(QKeyEvent* event) {
  // Keys without text, such as the arrows, skip the filter.
  if (Filters() && !event->text().isEmpty() && !IsNavigationKey(event->key()) &&
      !AcceptsAll(event->text())) {
    event->accept();
    Refuse();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CEditSP::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text is judged; a composition still being edited passes until it is committed.
  if (Filters() && !AcceptsAll(event->commitString())) {
    // Drop the composition as well, so nothing of the refused text stays.
    QInputMethodEvent empty;
    QLineEdit::inputMethodEvent(&empty);
    Refuse();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void CEditSP::focusInEvent(QFocusEvent* event) {
  if (imeControl_) {
    savedIme_ = testAttribute(Qt::WA_InputMethodEnabled);
    // imeDisable_ counts only while a filter is on: in numeric mode it overrules imeOpen_, in mode
    // 0 it has no effect.
    const bool disabled = Filters() && imeDisable_;
    setAttribute(Qt::WA_InputMethodEnabled, imeOpen_ && !disabled);
  }
  QLineEdit::focusInEvent(event);
}

void CEditSP::focusOutEvent(QFocusEvent* event) {
  if (imeControl_) setAttribute(Qt::WA_InputMethodEnabled, savedIme_);
  QLineEdit::focusOutEvent(event);
}

}  // namespace kalvora
