#pragma once
// A birth date typed by the teacher: a day after today cannot be a student's,
// and a student born "in 2030" would only be a slip of the date picker.
// Texts are CP932.
#include <string>

#include "core/text/DateText.h"

namespace kalvora {

bool IsFutureBirthDate(const CalendarDate& born, const CalendarDate& today);

// The registration's information area when the search is refused for it.
std::string FutureBirthDateSearchText();
// The roster editing's message when the update is refused for it.
std::string FutureBirthDateUpdateText();

}  // namespace kalvora
