/*
 * Converts between a student's CP932 name and birth date and the UTF-8 name of the file that holds
 * their results. Building cuts and checks the two fields before joining them; parsing takes them
 * back out by fixed byte counts from both ends. Both count in CP932, because the same text has
 * other lengths in UTF-8.
 */
#include "core/store/RecordBookName.h"

#include <algorithm>

#include "core/store/RosterEntry.h"
#include "core/store/StoreFiles.h"
#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace kalvora::store {
namespace {

constexpr size_t kPrefixBytes = 4;   // "DB" + body pair
constexpr size_t kSuffixBytes = 14;  // birth date + ".dat"

bool UsableInFileName(std::string_view text) {
  auto bad = [](char c) { return c == '/' || c == '\0' || IsFieldSeparator(c); };
  return std::none_of(text.begin(), text.end(), bad) && IsValidCp932(text);
}

}  // namespace

std::string RecordBookFileName(std::string_view pair, std::string_view name,
                               std::string_view birthDate, std::string_view extension) {
  // Cut first, so that the checks below judge exactly the bytes that go into the file name.
  std::string cutName = TruncateCp932(name, RosterEntry::kNameMax);
  if (cutName.empty() || birthDate.size() != RosterEntry::kBirthDateMax) return {};
  if (!UsableInFileName(cutName) || !UsableInFileName(birthDate)) return {};
  std::string date(birthDate);
  std::replace(date.begin(), date.end(), '.', '_');
  std::string cp932 = store_files::kRecordBookPrefix;
  cp932.append(pair).append(cutName).append(date).append(extension);
  return Cp932ToUtf8(cp932);
}

bool ParseRecordBookFileName(const std::string& fileName, std::string& name,
                             std::string& birthDate) {
  std::string cp932 = Utf8ToCp932(fileName);
  if (Cp932ToUtf8(cp932) != fileName) return false;  // not a name the station writes
  // An 8-byte name makes 4 + 8 + 14 = 26 bytes. At 18 bytes no name is left, and below that the
  // length computed next would wrap around.
  if (cp932.size() <= kPrefixBytes + kSuffixBytes) return false;
  std::string parsedName = cp932.substr(kPrefixBytes, cp932.size() - kPrefixBytes - kSuffixBytes);
  if (parsedName.size() > RosterEntry::kNameMax) return false;
  std::string date = cp932.substr(cp932.size() - kSuffixBytes, RosterEntry::kBirthDateMax);
  std::replace(date.begin(), date.end(), '_', '.');
  // Set only after the last check, so a false result leaves both arguments as they were.
  name = std::move(parsedName);
  birthDate = std::move(date);
  return true;
}

}  // namespace kalvora::store
