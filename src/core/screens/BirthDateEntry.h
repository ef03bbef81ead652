#pragma once
// The birth date typed on the identification screen: year in the 平成 era
// (below 1000) or Western, then month and day.
#include <string>

namespace kalvora {

// The decimal number at the start of a field; an empty or non-numeric field is 0,
// so that nobody matches it.
int DateFieldNumber(const std::string& text);

// "%4d.%2d.%2d" of the three fields, the year converted from 平成 when below 1000.
std::string BirthDateFromFields(const std::string& year, const std::string& month,
                                const std::string& day);

}  // namespace kalvora
