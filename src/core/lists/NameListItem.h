#pragma once
// The one-line text of a student in the teacher's name lists: the name padded
// to 22 bytes (a name over 16 bytes gets four blanks instead), then the birth
// date, so that birth dates line up in a fixed-width font. CP932 bytes.
#include <string>

namespace kalvora {

std::string NameListItem(const std::string& name, const std::string& birthDate);

// Back from a list item: the last 10 bytes are the birth date, the rest without
// its trailing blanks is the name. False for an item too short to hold a date.
bool ParseNameListItem(const std::string& item, std::string& name, std::string& birthDate);

// The hidden key kept beside a row: the name, five blanks and the birth date.
// Unlike the padded row it gives the name back byte for byte, trailing blanks included.
std::string NameListKey(const std::string& name, const std::string& birthDate);
// The birth date is the last 10 bytes, the name everything but the last 15.
// False for a key too short to hold both.
bool ParseNameListKey(const std::string& key, std::string& name, std::string& birthDate);

}  // namespace kalvora
