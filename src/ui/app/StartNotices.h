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

// The store's folder runs on the lock-file fallback, or takes no lock at all;
// results kept in the reserve folder are moved into DATA and merged.
void RunStoreStartChecks(RecordStore& store);

}  // namespace kalvora
