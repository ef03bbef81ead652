#pragma once
// The texts the engine draws into its frame pictures: the two performance error
// screens and the status line of the answer screen, placed per display mode.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/app/DisplayGeometry.h"
#include "core/exam/ExamDisplay.h"

namespace kalvora {

// The whole flash took measuredMs, too far from the question's time.
std::vector<FrameText> LengthErrorTexts(DisplayMode mode, uint32_t measuredMs);
// Number lateNumber (number index + 1) could not be shown in time.
std::vector<FrameText> LateErrorTexts(DisplayMode mode, unsigned lateNumber);

// The blank line that erases the old status, then the remaining seconds, or
// with F5 the measured flash length in their place.
std::vector<FrameText> AnswerStatusTexts(DisplayMode mode, int remainingSeconds,
                                         std::optional<uint32_t> flashMs);

}  // namespace kalvora
