/*
 * Merges pending results and refreshes the index that mirrors the books; the start-up variant
 * first feeds in the reserved results, then judges each one's fate by where its file lies
 * afterwards.
 */
#include "core/store/PendingCatchUp.h"

#include <string>
#include <vector>

#include "core/platform/FileSystem.h"

namespace kalvora::store {

MergeResult CatchUp(RecordStore& store, std::chrono::milliseconds wait) {
  const MergeResult merged = store.MergePending(wait);
  if (merged == MergeResult::kMerged) store.RebuildIndex(wait);
  return merged;
}

ReserveImport CatchUpAtStart(RecordStore& store, std::chrono::milliseconds wait) {
  const std::vector<std::string> moved = store.MoveReservedResults();
  // The result can be ignored: unmerged files are still found at their DATA path below.
  CatchUp(store, wait);
  ReserveImport result;
  for (const std::string& path : moved) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (fs::Exists(path))
      ++result.waiting;
    else if (fs::Exists(fs::Join(store.BackPath(), name)))
      ++result.setAside;
    else
      ++result.recorded;
  }
  return result;
}

}  // namespace kalvora::store
