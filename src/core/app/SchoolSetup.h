#pragma once
// The school's own set-up of a station: its name and number in the settings
// store and the certification body in KENTEICONFIG.ini. One check serves the
// set-up dialog and the command-line tool alike.
#include <string>

namespace kalvora {

inline constexpr size_t kSchoolNameMaxBytes = 32;  // in CP932, as record lists hold it
inline constexpr size_t kSchoolNumberMaxDigits = 16;

struct SchoolSetup {
  std::string name;      // UTF-8
  std::string number;    // decimal digits
  std::string systemId;  // "101", "302" or "504"
};

// The first fault of a set-up, as a message for the person setting up the
// station (UTF-8); empty when it can be stored.
std::string SchoolSetupFault(const SchoolSetup& setup);

// What a station folder holds now (UTF-8); empty fields where nothing is set.
SchoolSetup ReadSchoolSetup(const std::string& stationFolder);

// Stores a set-up into an existing station folder. Returns the fault message
// (nothing written) or empty.
std::string WriteSchoolSetup(const std::string& stationFolder, const SchoolSetup& setup);

// A new station folder: the template copied, the program linked, empty data
// folders and the set-up stored. It is assembled beside stationFolder and
// renamed into place, so a failure leaves no half station. Returns the fault
// message or empty.
std::string CreateStation(const std::string& templateFolder, const std::string& stationFolder,
                          const std::string& programPath, const SchoolSetup& setup);

// A folder that does not exist, or exists and is empty: a new station may go there.
bool IsFreeForNewStation(const std::string& folder);

}  // namespace kalvora
