/*
 * Turns the text of an entry list or index into RosterEntry values, writes them back as lines and
 * searches them. A search cuts the wanted key to the roster limits once, then tests the entries in
 * file order with MatchesKey. Since parsed lines are cut to the same limits, a name too long for
 * the file still finds its line.
 */
#include "core/store/RosterEntry.h"

#include "core/app/CandidateRecord.h"
#include "core/store/StoreLines.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

std::string FieldOrEmpty(std::vector<std::string>& fields, size_t i, size_t limit) {
  return i < fields.size() ? TruncateCp932(fields[i], limit) : std::string();
}

}  // namespace

RosterEntry RosterEntryFromLine(std::string_view line, MarkRule rule) {
  std::vector<std::string> fields = store::LineFields(line);
  RosterEntry entry;
  entry.birthDate = FieldOrEmpty(fields, 0, RosterEntry::kBirthDateMax);
  entry.name = FieldOrEmpty(fields, 1, RosterEntry::kNameMax);
  entry.grade = FieldOrEmpty(fields, 2, RosterEntry::kGradeMax);
  std::string mark = fields.size() > 3 ? fields[3] : std::string();
  bool unusable = mark.empty() || mark.size() > RosterEntry::kMarkMax;
  // Under kEntryList an over-long mark is replaced, not cut: a 6-byte mark reads as a blank there,
  // while the index keeps its first 4 bytes at most.
  entry.mark = rule == MarkRule::kEntryList && unusable
                   ? std::string(store_text::kBlank)
                   : TruncateCp932(mark, RosterEntry::kMarkMax);
  return entry;
}

std::string RosterEntry::ToLine() const {
  using store::FieldValue;
  const char* blank = store_text::kBlank;
  // Fields that were missing on reading are empty in the entry and become blanks here, so
  // rewriting a short line can change its bytes.
  return store::JoinLine({FieldValue(birthDate, kBirthDateMax, blank),
                          FieldValue(name, kNameMax, blank), FieldValue(grade, kGradeMax, blank),
                          FieldValue(mark, kMarkMax, blank)});
}

std::vector<RosterEntry> ParseRosterLines(std::string_view content, MarkRule rule) {
  std::vector<RosterEntry> entries;
  for (std::string_view line : store::SplitFileLines(content)) {
    entries.push_back(RosterEntryFromLine(line, rule));
  }
  return entries;
}

RosterKey RosterKey::Of(const CandidateRecord& candidate) {
  return {TruncateCp932(candidate.birthDate, RosterEntry::kBirthDateMax),
          TruncateCp932(candidate.name, RosterEntry::kNameMax)};
}

bool MatchesKey(const RosterEntry& entry, const RosterKey& key, LookupMode mode) {
  // The padding of a date counts: one padded with spaces does not equal the same date padded with
  // zeros.
  bool dateOk = entry.birthDate == key.birthDate;
  bool nameOk = SameCp932Text(entry.name, key.name);
  switch (mode) {
    case LookupMode::kBirthDate:
      return dateOk;
    case LookupMode::kName:
      return nameOk;
    case LookupMode::kBoth:
      return dateOk && nameOk;
  }
  return false;
}

int FindInRoster(const std::optional<std::vector<RosterEntry>>& entries,
                 const CandidateRecord& candidate, LookupMode mode, int& number, RosterEntry& out) {
  RosterKey key = RosterKey::Of(candidate);
  int count = 0;
  for (const RosterEntry& entry : entries.value_or(std::vector<RosterEntry>{})) {
    if (!MatchesKey(entry, key, mode)) continue;
    // With number 1 and three matches, out receives the second and number ends as 3. A number
    // outside the matches leaves out untouched. Since number is overwritten with the count, a
    // caller stepping through matches must set it again before each call.
    if (count == number) out = entry;
    ++count;
  }
  number = count;
  // A readable file without a match gives 1 with count 0, which sets it apart from an unreadable
  // one.
  return entries ? 1 : 0;
}

std::vector<RosterEntry> AllMatches(const std::vector<RosterEntry>& entries,
                                    const CandidateRecord& candidate, LookupMode mode) {
  RosterKey key = RosterKey::Of(candidate);
  std::vector<RosterEntry> matches;
  for (const RosterEntry& entry : entries) {
    // Duplicates are kept, in the order of the entries.
    if (MatchesKey(entry, key, mode)) matches.push_back(entry);
  }
  return matches;
}

}  // namespace kalvora
