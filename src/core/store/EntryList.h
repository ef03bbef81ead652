#pragma once
// The exam entry list: one RosterEntry line per registered student, in the
// order of registration. Every change replaces the file through its rewrite
// copy, so the list is always either the old or the new one.
#include <optional>
#include <string>
#include <vector>

#include "core/store/RosterEntry.h"

namespace kalvora {

class EntryList {
 public:
  EntryList() = default;
  EntryList(std::string path, std::string rewritePath);

  const std::string& Path() const { return path_; }

  // Adds the entry at the end, creating the list when missing. Result 0 when
  // nothing could be written (an existing list that cannot be read, a failed
  // write), so that the caller can say the student is not registered.
  int Append(const RosterEntry& entry);

  // Drops every line with this birth date and name. Result 0 when the list does
  // not exist or cannot be read or replaced (it is then left as it was), else 1.
  int Remove(const RosterEntry& entry);

  // Drops every line with the old entry's birth date and name and adds the new
  // entry at the end, in one replacement of the file. Result 0, with the list
  // left as it was, when it cannot be read or replaced.
  int Rename(const RosterEntry& old, const RosterEntry& renamed);

  // See FindInRoster. Result 0 (count 0) when the list does not exist.
  int Find(const CandidateRecord& key, LookupMode mode, int& number, RosterEntry& out) const;
  std::vector<RosterEntry> FindAll(const CandidateRecord& key, LookupMode mode) const;

  // Copies line n (from 0) to out if it exists; result: the number of lines.
  int Read(int n, RosterEntry& out) const;
  std::vector<RosterEntry> ReadAll() const;

 private:
  std::optional<std::vector<RosterEntry>> Load() const;

  std::string path_;
  std::string rewritePath_;
};

}  // namespace kalvora
