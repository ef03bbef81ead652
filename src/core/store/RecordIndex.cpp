/*
 * Keeps the record-book index as one file per rebuild, with the rebuild time in its name. Readers
 * look up the newest name on each call and parse that file afresh, so no lines are cached here. A
 * rebuild writes a complete new file and only then removes its predecessor.
 */
#include "core/store/RecordIndex.h"

#include "core/platform/FileSystem.h"
#include "core/store/StoreFiles.h"

namespace kalvora {
namespace {

namespace names = store_files;

}  // namespace

RecordIndex::RecordIndex(std::string folder, std::string bodyLetter)
    : folder_(std::move(folder)), bodyLetter_(std::move(bodyLetter)) {}

std::string RecordIndex::Pattern() const {
  return names::kIndexPrefix + bodyLetter_ + "*" + names::kDatExtension;
}

std::string RecordIndex::CurrentPath() const {
  std::vector<std::string> found = fs::FindFiles(folder_, Pattern());
  // Names carry the rebuild time with fixed widths: the last sorts newest.
  return found.empty() ? std::string() : fs::Join(folder_, found.back());
}

std::optional<std::vector<RosterEntry>> RecordIndex::Load() const {
  std::string path = CurrentPath();
  std::optional<std::string> content =
      path.empty() ? std::nullopt : fs::ReadWholeFile(path, names::kRosterFileMax);
  // Kept apart from an empty index: Find passes the difference on to FindInRoster, while ReadAll
  // turns both into an empty list.
  if (!content) return std::nullopt;
  return ParseRosterLines(*content, MarkRule::kIndex);
}

std::vector<RosterEntry> RecordIndex::ReadAll() const {
  return Load().value_or(std::vector<RosterEntry>{});
}

int RecordIndex::Find(const CandidateRecord& key, LookupMode mode, int& number,
                      RosterEntry& out) const {
  return FindInRoster(Load(), key, mode, number, out);
}

std::vector<RosterEntry> RecordIndex::FindAll(const CandidateRecord& key, LookupMode mode) const {
  return AllMatches(ReadAll(), key, mode);
}

void RecordIndex::RemoveAllBut(const std::string& kept) const {
  for (const std::string& old : fs::FindFiles(folder_, Pattern())) {
    if (old != kept) fs::RemoveFile(fs::Join(folder_, old));
  }
}

int RecordIndex::Write(const std::vector<RosterEntry>& lines, const LocalTime& now) {
  // Left by a writer killed before it removed them: only the newest counts.
  const std::string current = CurrentPath();
  // Cuts the path down to its file name. With no index the name is empty, but then the pattern
  // finds nothing to remove either.
  RemoveAllBut(current.substr(current.find_last_of('/') + 1));
  std::string name =
      names::kIndexPrefix + bodyLetter_ + FormatFileStamp(now) + names::kDatExtension;
  std::string content;
  for (const RosterEntry& line : lines) content += line.ToLine();
  std::string temp = fs::Join(folder_, names::kIndexPrefix + bodyLetter_ + names::kTempExtension);
  // On failure the previous index has not been removed.
  if (!fs::WriteFileAtomic(fs::Join(folder_, name), content, temp)) return 0;
  // Comes after the write, so that a failed one does not cost the old index. It also matters when
  // the clock was set back: the older file would sort last and hide the new one.
  RemoveAllBut(name);
  return 1;
}

}  // namespace kalvora
