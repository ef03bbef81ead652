/*
 * Converts between the tab-separated records of the profile form and their structs, and builds the
 * text and file name of a profile log. Parse and Format functions must keep the same field order,
 * since rows written by one are read back by the other.
 */
#include "core/problems/files/ProfileRecords.h"

#include <vector>

#include "core/text/Cp932.h"
#include "core/text/Format.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

// Position x and y plus two numbers for each of the 3 × 3 pairs: 2 + 2 * 9 = 20. The name is
// therefore field 20, counted from 0.
constexpr size_t kRowNumbers = 2 + 2 * kProfilePositions * kProfilePositions;
constexpr const char* kRegisteredMark = "\x93\x6F";  // 登

int NumberAt(const std::vector<std::string>& f, size_t i) {
  int v = 0;
  if (i < f.size() && !ParseInt(f[i], v)) v = 0;
  return v;
}

}  // namespace

ProfileState ParseProfileState(std::string_view record) {
  auto f = SplitTokens(record);
  ProfileState s{NumberAt(f, 0), NumberAt(f, 1), NumberAt(f, 2), {}};
  if (f.size() > 3) s.name = TruncateCp932(f[3], kProfileNameMaxBytes);
  return s;
}

std::string FormatProfileState(const ProfileState& s) {
  return StringPrintf("%d\t%d\t%d\t%s\r\n", s.counter, s.x, s.y, s.name.c_str());
}

bool ParseProfileRow(std::string_view record, ProfileRow& row) {
  auto f = SplitTokens(record);
  // Checked before the first assignment, so a refused record leaves row untouched.
  if (f.size() < kRowNumbers) return false;
  row.x = NumberAt(f, 0);
  row.y = NumberAt(f, 1);
  size_t i = 2;
  // Pairs are stored with y running fastest: position (2, 3) is pairs[1][2], read from fields 12
  // and 13.
  for (auto& line : row.pairs) {
    for (auto& pair : line) {
      pair.first = NumberAt(f, i++);
      pair.second = NumberAt(f, i++);
    }
  }
  row.name = f.size() > kRowNumbers ? TruncateCp932(f[kRowNumbers], kProfileNameMaxBytes) : "";
  return true;
}

std::string FormatProfileRow(const ProfileRow& row) {
  std::string text = StringPrintf("%d\t%d", row.x, row.y);
  for (const auto& line : row.pairs) {
    for (const auto& pair : line) text += StringPrintf("\t%d\t%d", pair.first, pair.second);
  }
  return text + "\t" + row.name;
}

std::string FormatProfileLog(const LocalTime& t, int x, int y, int second) {
  // The time stamp is one run of digits, with the weekday digit between day and hour.
  return StringPrintf("%s\t%04d%02d%02d%01d%02d%02d%02d\t%d\t%d\t%d\t%d\t%d\r\n", kRegisteredMark,
                      t.year, t.month, t.day, DayOfWeek(t.year, t.month, t.day), t.hour, t.minute,
                      t.second, x, y, second, 0, 0);
}

std::string ProfileLogFileName(const std::string& utf8Name) {
  return "QZSPMb" + utf8Name + ".DAT";
}

int DayOfWeek(int year, int month, int day) {
  static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 1 || month > 12) return 0;
  // January and February count as months of the year before, so that a leap day takes effect only
  // from March on.
  if (month < 3) year -= 1;
  int w = (year + year / 4 - year / 100 + year / 400 + kMonthOffset[month - 1] + day) % 7;
  // The remainder takes the sign of the sum: 2518 gives 5, a Friday, but a negative year can give
  // -3, which becomes 4.
  return w < 0 ? w + 7 : w;
}

}  // namespace kalvora
