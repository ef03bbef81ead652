#pragma once
// Pending result files in DATA are written without the store's lock, so that
// the result screen never waits on another station: each writer writes its
// own temporary file (named after its PC and process, created exclusively)
// and renames it, never over another file, to the time-based pending name
// when that is free, else to that name with a suffix. The merge's pattern
// "S*.dat" takes both, so older stations read them as well.
#include <chrono>
#include <string>

#include "core/text/DateText.h"

namespace kalvora::store {

// A temporary file older than this belongs to a writer that is gone.
inline constexpr std::chrono::minutes kAbandonedTempAge{10};

// Writes the content as a new pending file in folder; its path, or empty when
// it could not be written (nothing is left behind then).
std::string WritePendingFile(const std::string& folder, const std::string& bodyLetter,
                             const LocalTime& time, const std::string& content);

// Temporary files of writers that died before their rename: a whole pending
// result becomes a pending file, anything else is removed. Only files of a
// process of this PC that no longer runs, or older than kAbandonedTempAge,
// are touched. Result: the number of results recovered.
int RecoverAbandonedTemps(const std::string& folder, const std::string& bodyLetter,
                          const LocalTime& now);

// True for the names of the writers' temporary files.
bool IsPendingTempName(const std::string& name);

}  // namespace kalvora::store
