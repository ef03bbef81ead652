#pragma once
// The station's text files separate fields and lines by runs of TAB, CR and LF.
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

constexpr bool IsFieldSeparator(char c) {
  return c == '\t' || c == '\r' || c == '\n';
}

// Tokens between runs of TAB, CR and LF; never yields an empty token.
std::vector<std::string> SplitTokens(std::string_view text);

// Lines separated by CR and/or LF; empty lines are skipped.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a decimal integer the way "%d" does (leading blanks, sign, digits);
// returns false when no digit follows.
bool ParseInt(std::string_view token, int& value);

// Reads a real number the way "%f"/atof does; returns false when there is none.
bool ParseDouble(std::string_view token, double& value);

}  // namespace kalvora
