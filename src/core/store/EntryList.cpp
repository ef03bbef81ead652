/*
 * Keeps the entry list in a text file and holds nothing but the two paths between calls. Lookups
 * read the file afresh, and changes build the complete new content in memory before replacing the
 * file through rewritePath_. Reading and replacing are separate steps, so a change made by another
 * writer in between would be lost.
 */
#include "core/store/EntryList.h"

#include "core/platform/FileSystem.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreLines.h"
#include "core/text/Cp932.h"

namespace kalvora {

EntryList::EntryList(std::string path, std::string rewritePath)
    : path_(std::move(path)), rewritePath_(std::move(rewritePath)) {}

std::optional<std::vector<RosterEntry>> EntryList::Load() const {
  std::optional<std::string> content = fs::ReadWholeFile(path_, store_files::kRosterFileMax);
  if (!content) return std::nullopt;
  return ParseRosterLines(*content, MarkRule::kEntryList);
}

int EntryList::Append(const RosterEntry& entry) {
  std::string content;
  if (fs::Exists(path_)) {
    std::optional<std::string> old = fs::ReadWholeFile(path_, store_files::kRosterFileMax);
    // Going on with empty content would replace the existing list with this one line.
    if (!old) return 0;
    content = std::move(*old);
  }
  return fs::WriteFileAtomic(path_, store::WithLineAppended(std::move(content), entry.ToLine()),
                             rewritePath_)
             ? 1
             : 0;
}

int EntryList::Remove(const RosterEntry& entry) {
  std::optional<std::string> content = fs::ReadWholeFile(path_, store_files::kRosterFileMax);
  if (!content) return 0;
  // The key is cut to the field limits of an entry, so an overlong name is compared at the length
  // a stored one can have.
  RosterKey key{TruncateCp932(entry.birthDate, RosterEntry::kBirthDateMax),
                TruncateCp932(entry.name, RosterEntry::kNameMax)};
  std::string kept;
  for (std::string_view line : store::SplitFileLines(*content)) {
    if (store::LineFields(line).empty()) continue;  // blank lines carry nothing
    RosterEntry old = RosterEntryFromLine(line, MarkRule::kEntryList);
    if (MatchesKey(old, key, LookupMode::kBoth)) continue;
    // Kept lines are written from the parsed entry, not copied, so the whole list comes out in the
    // form ToLine gives.
    kept += old.ToLine();
  }
  return fs::WriteFileAtomic(path_, kept, rewritePath_) ? 1 : 0;
}

int EntryList::Rename(const RosterEntry& old, const RosterEntry& renamed) {
  std::optional<std::string> content = fs::ReadFile(path_);
  if (!content) return 0;
  RosterKey key{TruncateCp932(old.birthDate, RosterEntry::kBirthDateMax),
                TruncateCp932(old.name, RosterEntry::kNameMax)};
  std::string kept;
  for (std::string_view line : store::SplitFileLines(*content)) {
    if (store::LineFields(line).empty()) continue;
    RosterEntry entry = RosterEntryFromLine(line, MarkRule::kEntryList);
    if (MatchesKey(entry, key, LookupMode::kBoth)) continue;
    kept += entry.ToLine();
  }
  // The new entry is added even when no line matched the old one, and it loses the old line's
  // place in the order.
  kept += renamed.ToLine();
  return fs::WriteFileAtomic(path_, kept, rewritePath_) ? 1 : 0;
}

int EntryList::Find(const CandidateRecord& key, LookupMode mode, int& number,
                    RosterEntry& out) const {
  return FindInRoster(Load(), key, mode, number, out);
}

std::vector<RosterEntry> EntryList::FindAll(const CandidateRecord& key, LookupMode mode) const {
  // A list that is missing or cannot be read counts as empty here.
  return AllMatches(Load().value_or(std::vector<RosterEntry>{}), key, mode);
}

int EntryList::Read(int n, RosterEntry& out) const {
  std::vector<RosterEntry> entries = ReadAll();
  // For n outside the list, out keeps its old content; the count comes back either way, so n = -1
  // just counts.
  if (n >= 0 && static_cast<size_t>(n) < entries.size()) out = entries[n];
  return static_cast<int>(entries.size());
}

std::vector<RosterEntry> EntryList::ReadAll() const {
  return Load().value_or(std::vector<RosterEntry>{});
}

}  // namespace kalvora
