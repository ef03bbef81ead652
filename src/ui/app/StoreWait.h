#pragma once
// Waiting for the store's lock where a screen needs it (closing the teacher
// menu, registration): a second without a word, then a small window says
// that another PC is writing results and how long this one has waited, and
// lets the teacher go on without the merge; the next merge does it then.
#include <QWidget>
#include <chrono>
#include <memory>

#include "core/platform/FileLock.h"

namespace kalvora {

class RecordStore;

inline constexpr std::chrono::milliseconds kQuietStoreWait{1000};

// The store's lock held for the caller, or nullptr when the teacher went on
// without it (or no lock can be taken there). Store operations of this
// thread take it again at once while it is held.
std::unique_ptr<fs::ScopedFileLock> WaitForStore(QWidget* parent, const RecordStore& store);

// The index rebuilt once the store is free; left for later when the teacher goes on.
void RebuildIndexWhenFree(QWidget* parent, RecordStore& store);

}  // namespace kalvora
