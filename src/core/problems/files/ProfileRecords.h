#pragma once
// The records of the profile form "QZSPFORM.DAT" and of a profile log.
#include <array>
#include <string>
#include <string_view>

#include "core/text/DateText.h"

namespace kalvora {

inline constexpr const char* kProfileFormFile = "QZSPFORM.DAT";
inline constexpr const char* kProfileFormTemp = "QZSPFORM.TMP";
constexpr size_t kProfileNameMaxBytes = 31;
constexpr int kProfileHeaderRecords = 2;  // records 1 and 2, never read
constexpr int kProfileStateRecord = 3;
constexpr int kProfileTemplateRecord = 4;
constexpr int kProfilePositions = 3;  // x = body 1..3, y = variant 1..3

struct LevelPair {
  int first = 0;
  int second = 0;
};

// table[x - 1][y - 1]
using LevelTable = std::array<std::array<LevelPair, kProfilePositions>, kProfilePositions>;

constexpr bool IsProfilePosition(int x, int y) {
  return x >= 1 && x <= kProfilePositions && y >= 1 && y <= kProfilePositions;
}

// Record 3: "%d\t%d\t%d\t%s\r\n": counter, x, y, current profile name.
struct ProfileState {
  int counter = 0, x = 0, y = 0;
  std::string name;
};
ProfileState ParseProfileState(std::string_view record);
std::string FormatProfileState(const ProfileState& state);

// A profile row (and the template, record 4): x, y, nine pairs, name; no line end.
struct ProfileRow {
  int x = 0, y = 0;
  LevelTable pairs{};
  std::string name;
};
// False when the record does not hold the twenty numbers of a row.
bool ParseProfileRow(std::string_view record, ProfileRow& row);
std::string FormatProfileRow(const ProfileRow& row);

// The one record of "QZSPMb<name>.DAT", written when a profile is added.
std::string FormatProfileLog(const LocalTime& now, int x, int y, int second);
std::string ProfileLogFileName(const std::string& utf8Name);

// 0 = Sunday.
int DayOfWeek(int year, int month, int day);

}  // namespace kalvora
