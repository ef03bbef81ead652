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

// Exit statuses of backup, verify and restore, one for each kind of failure.
enum BackupStatus {
  kStatusDone = 0,
  kStatusFailed = 1,  // any other failure (an I/O error, a stick pulled out)
  kStatusUsage = 2,
  kStatusMissing = 3,   // no such station, destination or snapshot; no stick, or several
  kStatusFull = 4,      // no room left at the destination (for restore: in the station)
  kStatusReadOnly = 5,  // the destination (or the station) cannot be written
  kStatusNotWhole = 6,  // a snapshot that fails its manifest
  kStatusRunning = 7,   // restore: a station runs, or another keeps the store
};

// "backup [STATION-FOLDER] [DEST]": the day's snapshot into DEST (default: the
// stick), read back and checked. One argument is the station when it holds
// 初期設定/, else DEST. The station defaults to ~/Kalvora.
int Backup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// "verify SNAPSHOT": the snapshot against its manifest; every difference named.
int Verify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// "restore SNAPSHOT STATION-FOLDER": into a closed station, the data there moved aside first.
int Restore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalvora::tool
