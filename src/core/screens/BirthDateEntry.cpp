/*
 * Turns typed date fields into numbers and formats them as one date text, with unreadable fields
 * counted as 0.
 */
#include "core/screens/BirthDateEntry.h"

#include "core/text/DateText.h"
#include "core/text/Tokens.h"

namespace kalvora {

int DateFieldNumber(const std::string& text) {
  int value = 0;
  // On failure 0 is returned whatever ParseInt left in value.
  return ParseInt(text, value) ? value : 0;
}

std::string BirthDateFromFields(const std::string& year, const std::string& month,
                                const std::string& day) {
  return FormatDate(WesternYear(DateFieldNumber(year)), DateFieldNumber(month),
                    DateFieldNumber(day));
}

}  // namespace kalvora
