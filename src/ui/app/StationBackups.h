#pragma once
// The station's own daily copy into DATABACK (see core/backup/DailyBackup.h):
// at start when the newest copy is more than a day old, on a thread of its own
// so that the main menu comes at once; and when the station ends in order,
// after the counters and settings are written back. A copy that fails is said
// on standard error; the station goes on (or ends) as ever.
#include <string>
#include <thread>

namespace kalvora {

class StationBackups {
 public:
  explicit StationBackups(std::string station) : station_(std::move(station)) {}
  ~StationBackups();
  StationBackups(const StationBackups&) = delete;
  StationBackups& operator=(const StationBackups&) = delete;

  void AtStart();
  // Waits for the start's copy, then writes today's unless it is there.
  void AtExit();

 private:
  void WaitForStartCopy();

  std::string station_;
  std::thread startCopy_;
};

}  // namespace kalvora
