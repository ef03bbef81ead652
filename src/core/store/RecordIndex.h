#pragma once
// The record-book index: one RosterEntry line per record book with the 段級
// and 合否 of the book's last line, in a file named "NMDB" + body letter +
// time stamp + ".dat". A rebuild writes the new index completely before it
// deletes the older ones; should an interruption leave several, readers take
// the newest.
#include <optional>
#include <string>
#include <vector>

#include "core/store/RosterEntry.h"
#include "core/text/DateText.h"

namespace kalvora {

class RecordIndex {
 public:
  RecordIndex() = default;
  RecordIndex(std::string folder, std::string bodyLetter);

  // Path of the index in force; empty when there is none.
  std::string CurrentPath() const;

  // See FindInRoster. Result 0 (count 0) when there is no index.
  int Find(const CandidateRecord& key, LookupMode mode, int& number, RosterEntry& out) const;
  std::vector<RosterEntry> FindAll(const CandidateRecord& key, LookupMode mode) const;
  std::vector<RosterEntry> ReadAll() const;

  // Writes a new index stamped with the given time, then deletes every older
  // one (each tried once); older ones a killed writer left beside the one in
  // force go first, so that no more than two are ever there. Result 0, with
  // the old index kept, when the new one cannot be written.
  int Write(const std::vector<RosterEntry>& lines, const LocalTime& now);

 private:
  std::string Pattern() const;
  std::optional<std::vector<RosterEntry>> Load() const;
  void RemoveAllBut(const std::string& kept) const;

  std::string folder_;
  std::string bodyLetter_;
};

}  // namespace kalvora
