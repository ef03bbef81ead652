#pragma once
// The scrambling key shared by every record file of the station (problem sets,
// profile files, converted data). It is a build setting so that a school's
// stations agree on it without shipping it in a readable file.
#include <string_view>

#ifndef KALVORA_FILE_KEY
#error "KALVORA_FILE_KEY must be defined by the build"
#endif

namespace kalvora {

inline constexpr std::string_view kFileKey = KALVORA_FILE_KEY;
static_assert(kFileKey.size() == 10, "KALVORA_FILE_KEY must be 10 characters");

}  // namespace kalvora
