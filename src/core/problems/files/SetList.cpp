/*
 * Turns set list records into entries in one pass, where the latest "$9" count limits the "$8"
 * records after it.
 */
#include "core/problems/files/SetList.h"

#include <algorithm>

#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace kalvora {

std::vector<SetListEntry> ParseSetList(const std::vector<std::string>& records) {
  std::vector<SetListEntry> entries;
  int declared = 0;
  for (const auto& record : records) {
    if (record.rfind("$9", 0) == 0) {
      auto fields = SplitTokens(record);
      declared = 0;
      if (fields.size() >= 2) ParseInt(fields[1], declared);
    } else if (record.rfind("$8", 0) == 0) {
      // The limit is held against all entries so far: a second "$9" starts no new count, and a
      // "$8" before the first "$9" is skipped.
      if (static_cast<int>(entries.size()) >= std::min(declared, kMaxSetListEntries)) continue;
      auto fields = SplitTokens(record);
      SetListEntry entry;
      // A record with missing fields still takes an entry, with the defaults left in place.
      if (fields.size() >= 3) entry.fileName = TruncateCp932(fields[2], kSetFileNameMaxBytes);
      if (fields.size() >= 4) ParseInt(fields[3], entry.setNumber);
      entries.push_back(entry);
    }
  }
  return entries;
}

}  // namespace kalvora
