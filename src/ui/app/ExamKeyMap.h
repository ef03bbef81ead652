#pragma once
// The keyboard keys of the exam run: the frame hands a key-down to the engine
// only when it maps to one of these; every other key takes its usual way.
#include <Qt>
#include <cstdint>
#include <optional>

#include "core/exam/ExamKey.h"

class QKeyEvent;

namespace kalvora {

// Digits and minus come from the main keys and from the keypad alike. With
// Shift held the main keys report their shifted symbols; the physical key
// (its X key code, when the window system gives one) still types the digit or
// minus, and without a key code the symbols of the Japanese layout stand for
// their keys.
std::optional<ExamKey> ExamKeyFor(int qtKey, Qt::KeyboardModifiers modifiers = {},
                                  uint32_t nativeScanCode = 0);
std::optional<ExamKey> ExamKeyFor(const QKeyEvent& event);

}  // namespace kalvora
