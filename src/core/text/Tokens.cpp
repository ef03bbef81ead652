/*
 * Splits text into tokens or lines and reads numbers from them. The parsers take a leading number,
 * ignore what follows it and leave value untouched when there is none.
 */
#include "core/text/Tokens.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace kalvora {

std::vector<std::string> SplitTokens(std::string_view text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsFieldSeparator(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsFieldSeparator(text[i])) ++i;
    // Separators at the end leave nothing to take, and this test drops the empty token:
    // "\tA\t\tB\n" gives "A" and "B".
    if (i > start) tokens.emplace_back(text.substr(start, i - start));
  }
  return tokens;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    if (i > start) lines.emplace_back(text.substr(start, i - start));
  }
  return lines;
}

bool ParseInt(std::string_view token, int& value) {
  // strtol needs a terminating null, which a view does not promise.
  std::string s(token);
  const char* p = s.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(p, &end, 10);
  if (end == p) return false;
  // Out-of-range numbers are clamped, not refused: "3000000000" gives INT_MAX.
  if (errno == ERANGE || v > INT_MAX || v < INT_MIN) v = v < 0 ? INT_MIN : INT_MAX;
  value = static_cast<int>(v);
  return true;
}

bool ParseDouble(std::string_view token, double& value) {
  std::string s(token);
  const char* p = s.c_str();
  char* end = nullptr;
  double v = std::strtod(p, &end);
  if (end == p) return false;
  value = v;
  return true;
}

}  // namespace kalvora
