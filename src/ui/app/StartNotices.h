#pragma once
// Before the main menu: what the teacher must know about the station's own
// files, each told once at start.
#include <string>

#include "core/store/BodyCodes.h"

namespace kalvora {

class RecordStore;

// Registration.dat could not be read: which file, and how to set the school
// and the access code again. The station runs on the defaults meanwhile.
void TellDamagedSettings(const std::string& settingsFile, const std::string& stationFolder,
                         const BodyCodes& body);

// The store's folder runs on the lock file (instead of or beside record
// locks), or takes no lock at all; then TellReserveImport.
void RunStoreStartChecks(RecordStore& store);
// No lock can be taken: a read-only folder (what the teacher must do) or another cause.
void TellNoLock(const RecordStore& store);
// Results of the reserve folder are moved into DATA and DATA is merged; the
// teacher learns how many reached their books and how many wait in DATA.
void TellReserveImport(RecordStore& store);

}  // namespace kalvora
