#pragma once
// The set list "SKFORM00.dat": "$9" declares how many sets follow, each "$8"
// record names one set file and its set number. Other records are ignored.
#include <string>
#include <vector>

namespace kalvora {

inline constexpr const char* kSetListFile = "SKFORM00.dat";
constexpr int kMaxSetListEntries = 10;
constexpr size_t kSetFileNameMaxBytes = 63;

struct SetListEntry {
  std::string fileName;  // CP932, relative to the configuration folder
  int setNumber = 0;     // 1..6: body number, plus 3 for the second variant
};

std::vector<SetListEntry> ParseSetList(const std::vector<std::string>& records);

}  // namespace kalvora
