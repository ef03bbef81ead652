#pragma once
// The keyboard keys of the exam run: the frame hands a key-down to the engine
// only when it maps to one of these; every other key takes its usual way.
#include <Qt>
#include <optional>

#include "core/exam/ExamKey.h"

namespace kalvora {

// Digits and minus come from the main keys and from the keypad alike.
std::optional<ExamKey> ExamKeyFor(int qtKey);

}  // namespace kalvora
