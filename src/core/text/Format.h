#pragma once
// printf-style formatting into a std::string (libstdc++ 12 has no <format>).
#include <string>

namespace kalvora {

std::string StringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kalvora
