#pragma once
// One line of the exam entry list or of the record-book index:
// birth date, name, grade and mark (CP932).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

struct CandidateRecord;

struct RosterEntry {
  static constexpr size_t kBirthDateMax = 10;  // "%4d.%2d.%2d"
  static constexpr size_t kNameMax = 32;
  static constexpr size_t kGradeMax = 6;
  static constexpr size_t kMarkMax = 4;

  std::string birthDate;
  std::string name;
  std::string grade;
  std::string mark = " ";  // entry list: " "; index: 合否 of the book's last line

  // "%s\t%s\t%s\t%s\r\n", each field within its limit and never empty.
  std::string ToLine() const;
};

// How a line's mark is read: the entry list turns an empty or over-long mark
// into " "; the index keeps it.
enum class MarkRule { kEntryList, kIndex };

// One line of an entry list or index, each field cut to its limit; missing fields are empty.
RosterEntry RosterEntryFromLine(std::string_view line, MarkRule rule);

// Which fields of the key a line must equal, byte for byte.
enum class LookupMode { kBirthDate = 1, kName = 2, kBoth = 3 };

// The lines of an entry list or index, each field cut to its limit.
std::vector<RosterEntry> ParseRosterLines(std::string_view content, MarkRule rule);

// The name and birth date of a key, cut to the limits of a roster line.
struct RosterKey {
  std::string birthDate;
  std::string name;
  static RosterKey Of(const CandidateRecord& candidate);
};

bool MatchesKey(const RosterEntry& entry, const RosterKey& key, LookupMode mode);

// The find contract of both files: `number` names the wanted match (from 0) on
// entry, which is copied to `out` if it exists, and holds the count of matches on
// return. Result 0 with the count 0 when the file could not be read (nullopt), else 1.
int FindInRoster(const std::optional<std::vector<RosterEntry>>& entries, const CandidateRecord& key,
                 LookupMode mode, int& number, RosterEntry& out);

std::vector<RosterEntry> AllMatches(const std::vector<RosterEntry>& entries,
                                    const CandidateRecord& key, LookupMode mode);

}  // namespace kalvora
