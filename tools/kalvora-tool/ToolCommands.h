#pragma once
// The commands of kalvora-tool, for the people who install and maintain
// stations and author problem sets. Each writes its report to out, its errors
// to err, and gives the process exit status (0 success, 1 failure).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kalvora::tool {

struct RecordOptions {
  bool utf8 = false;   // the text side is UTF-8 (converted to and from CP932)
  bool plain = false;  // no key: plain records without checksum
};

// Text file (one record per line) -> record file.
int Pack(const std::string& textPath, const std::string& recordPath, const RecordOptions& options,
         std::ostream& err);
// Record file -> text file ("-" or empty: out).
int Unpack(const std::string& recordPath, const std::string& textPath, const RecordOptions& options,
           std::ostream& out, std::ostream& err);
// Verifies the checksum of a keyed record file.
int Check(const std::string& recordPath, std::ostream& out, std::ostream& err);

// The sets of a station folder with their grade lines and what does not fit.
int ListSets(const std::string& station, std::ostream& out, std::ostream& err);
// Builds the tests of every grade line of a set (0: of every set) as exam
// starts do, `builds` times each, and reports the lines that fail or build
// slowly; 1 when a line fails.
int CheckSets(const std::string& station, int setNumber, int builds, std::ostream& out,
              std::ostream& err);
// Generates and prints one test: questions, sums and digit columns.
int PrintTest(const std::string& station, int setNumber, const std::string& grade, uint32_t seed,
              std::ostream& out, std::ostream& err);

// "setup STATION-FOLDER --school-name ... --school-number ... --body ..."
// [--template FOLDER]: the school's set-up of a station folder, a new one from
// the template when the folder is free. 2: bad usage.
int Setup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// "kiosk on|off [STATION-FOLDER]": the station full screen at log-in (exam days).
int Kiosk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalvora::tool
