/*
 * Turns a key-down into an exam key, or into nothing when the exam has no use for it. The overload
 * for QKeyEvent takes the event apart and passes its values to the other overload, which decides.
 * That one first tries the Shift look-ups for main-row keys and then falls through to the plain
 * table, so a shifted key that they don't know is still looked up by its Qt key.
 */
#include "ui/app/ExamKeyMap.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace kalvora {
namespace {

// X key codes (evdev) of the main row: "1" to "9", "0", then "-".
constexpr uint32_t kFirstDigitKeyCode = 10;
constexpr uint32_t kMinusKeyCode = 20;

std::optional<ExamKey> PhysicalKey(uint32_t keyCode) {
  // The key after "9" is "0": code 10 gives (10 - 10 + 1) % 10 = 1, and code 19 gives 10 % 10 = 0.
  if (keyCode >= kFirstDigitKeyCode && keyCode < kFirstDigitKeyCode + 10)
    return ExamKey::Digit((keyCode - kFirstDigitKeyCode + 1) % 10);
  if (keyCode == kMinusKeyCode) return ExamKey{ExamKey::kMinus};
  return std::nullopt;
}

// Shift with the main row of a Japanese keyboard ("0" gives no symbol there).
std::optional<ExamKey> ShiftedJapaneseKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Exclam:
      return ExamKey::Digit(1);
    case Qt::Key_QuoteDbl:
      return ExamKey::Digit(2);
    case Qt::Key_NumberSign:
      return ExamKey::Digit(3);
    case Qt::Key_Dollar:
      return ExamKey::Digit(4);
    case Qt::Key_Percent:
      return ExamKey::Digit(5);
    case Qt::Key_Ampersand:
      return ExamKey::Digit(6);
    case Qt::Key_Apostrophe:
      return ExamKey::Digit(7);
    case Qt::Key_ParenLeft:
      return ExamKey::Digit(8);
    case Qt::Key_ParenRight:
      return ExamKey::Digit(9);
    // On this layout "=" is Shift with the minus key.
    case Qt::Key_Equal:
      return ExamKey{ExamKey::kMinus};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<ExamKey> ExamKeyFor(int qtKey, Qt::KeyboardModifiers modifiers,
                                  uint32_t nativeScanCode) {
  if (modifiers & Qt::ShiftModifier && !(modifiers & Qt::KeypadModifier)) {
    // A known key code rules out the symbol table, because layouts differ: "&" is Shift+6 on a
    // Japanese keyboard but Shift+7 on a US one.
    if (nativeScanCode != 0) {
      if (auto key = PhysicalKey(nativeScanCode)) return key;
    } else if (auto key = ShiftedJapaneseKey(qtKey)) {
      return key;
    }
  }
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

std::optional<ExamKey> ExamKeyFor(const QKeyEvent& event) {
  // Only X key codes name the physical key in a known way.
  const bool xKeyCodes = QGuiApplication::platformName() == QLatin1String("xcb");
  // Zero stands for "no key code" and sends shifted keys to the symbol table.
  return ExamKeyFor(event.key(), event.modifiers(), xKeyCodes ? event.nativeScanCode() : 0);
}

}  // namespace kalvora
