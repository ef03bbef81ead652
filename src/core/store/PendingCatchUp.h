#pragma once
// Bringing the pending results into their record books when the station
// starts and when the teacher menu opens, so that the teacher's lists and
// browsing show every result that has reached DATA. Each waits only a moment
// for the store: where another station keeps it, the results stay pending
// for the next merge and the station goes on.
#include <chrono>

#include "core/store/RecordStore.h"

namespace kalvora::store {

inline constexpr std::chrono::milliseconds kCatchUpWait{500};

// What became of the results the reserve folder held at start.
struct ReserveImport {
  int recorded = 0;  // now in their record books
  int waiting = 0;   // moved into DATA, waiting there for the store
  int setAside = 0;  // unreadable: moved to DATABACK
  int Moved() const { return recorded + waiting + setAside; }
};

// Merges DATA and, when anything was merged, rebuilds the index.
MergeResult CatchUp(RecordStore& store, std::chrono::milliseconds wait = kCatchUpWait);

// At start: the reserve folder's results are moved into DATA, then CatchUp.
ReserveImport CatchUpAtStart(RecordStore& store, std::chrono::milliseconds wait = kCatchUpWait);

}  // namespace kalvora::store
