#pragma once
// The files of a station folder that hold the school's data, the ones a backup
// copy takes: the settings (Registration.dat), the profile form and its logs
// (QZSPFORM.DAT, QZSPMb*.DAT), the installation configuration
// (初期設定/) and designated questions (指定問題/), the record books, the exam
// entry list and the record-book index, the pending results and the pending
// results set aside in DATABACK. Left out: pictures and sounds (they come with
// the program), the backup copies themselves, lock files and the store's
// rewrite copies, which exist only during one change.
#include <string>
#include <vector>

namespace kalvora::backup {

// Paths relative to the station folder ('/'-separated, UTF-8 as on disk),
// regular files only, sorted bytewise.
std::vector<std::string> ListStationDataFiles(const std::string& station);

// The folder of the station's own backup copies: "<station>/DATABACK".
std::string StationBackupFolder(const std::string& station);

}  // namespace kalvora::backup
