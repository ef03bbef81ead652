/*
 * Builds and takes apart the two one-line forms of a student, one padded for display and one with
 * a fixed gap. Both parsers count back from the end, so they rely on a birth date of exactly 10
 * bytes.
 */
#include "core/lists/NameListItem.h"

namespace kalvora {
namespace {
constexpr size_t kPaddedWidth = 22;
constexpr size_t kLongNameFrom = 17;
constexpr size_t kLongNameGap = 4;
constexpr size_t kBirthDateBytes = 10;
constexpr size_t kKeyGap = 5;
}  // namespace

std::string NameListItem(const std::string& name, const std::string& birthDate) {
  // A 16-byte name gets 6 blanks, a 17-byte name 4. The length test also keeps the unsigned
  // subtraction from wrapping.
  const size_t blanks = name.size() >= kLongNameFrom ? kLongNameGap : kPaddedWidth - name.size();
  return name + std::string(blanks, ' ') + birthDate;
}

bool ParseNameListItem(const std::string& item, std::string& name, std::string& birthDate) {
  if (item.size() <= kBirthDateBytes) return false;
  birthDate = item.substr(item.size() - kBirthDateBytes);
  name = item.substr(0, item.size() - kBirthDateBytes);
  // For a name of blanks alone the search gives npos, and npos + 1 is 0, so the name becomes
  // empty.
  name.erase(name.find_last_not_of(' ') + 1);
  return true;
}

std::string NameListKey(const std::string& name, const std::string& birthDate) {
  return name + std::string(kKeyGap, ' ') + birthDate;
}

bool ParseNameListKey(const std::string& key, std::string& name, std::string& birthDate) {
  if (key.size() <= kKeyGap + kBirthDateBytes) return false;
  birthDate = key.substr(key.size() - kBirthDateBytes);
  name = key.substr(0, key.size() - kKeyGap - kBirthDateBytes);
  return true;
}

}  // namespace kalvora
