#include "core/backup/StationDataFiles.h"

#include <algorithm>
#include <filesystem>

#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/problems/files/ProfileRecords.h"
#include "core/store/StoreFiles.h"

namespace kalvora::backup {
namespace {

namespace stdfs = std::filesystem;
namespace names = store_files;

// Files that exist only while something writes or holds a lock.
bool IsTransient(const std::string& name) {
  for (const char* pattern : {"*.tmp", "*.part", "*.lck", "*.lck.excl", "*.dbk"}) {
    if (fs::WildcardMatch(pattern, name)) return true;
  }
  return false;
}

bool IsPlainFile(const stdfs::directory_entry& entry) {
  std::error_code ec;
  return entry.symlink_status(ec).type() == stdfs::file_type::regular;
}

// Every regular file under folder (links are not followed).
void AddTree(const std::string& station, const std::string& folder,
             std::vector<std::string>& files) {
  std::error_code ec;
  const stdfs::path root = stdfs::path(station) / folder;
  stdfs::recursive_directory_iterator it(root, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!IsPlainFile(*it) || IsTransient(it->path().filename().string())) continue;
    files.push_back(it->path().lexically_relative(station).generic_string());
  }
}

// The regular files of one folder whose names match one of the patterns.
// The patterns are exact, so that the store's temporary names never match.
void AddMatching(const std::string& station, const std::string& folder,
                 std::initializer_list<std::string> patterns, std::vector<std::string>& files) {
  std::error_code ec;
  for (const auto& entry : stdfs::directory_iterator(stdfs::path(station) / folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!IsPlainFile(entry)) continue;
    const bool wanted = std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
      return fs::WildcardMatch(p, name);
    });
    if (wanted) files.push_back(folder == "." ? name : folder + "/" + name);
  }
}

}  // namespace

std::vector<std::string> ListStationDataFiles(const std::string& station) {
  std::vector<std::string> files;
  if (fs::IsRegularFile(fs::Join(station, paths::kSettingsFile)) &&
      !stdfs::is_symlink(fs::Join(station, paths::kSettingsFile)))
    files.push_back(paths::kSettingsFile);
  // The profile form and the profile logs lie in the station folder itself.
  AddMatching(station, ".", {kProfileFormFile, "QZSPMb*.DAT"}, files);
  AddTree(station, paths::kConfigFolder, files);
  AddTree(station, paths::kDesignatedFolder, files);
  AddMatching(station, names::kDatabaseFolder, {names::kRecordBookPattern}, files);
  const std::string dat = names::kDatExtension;
  AddMatching(station, names::kNameFolder,
              {names::kEntryListPrefix + ("*" + dat), names::kIndexPrefix + ("*" + dat)}, files);
  // A writer's temporary pending file may be all that is left of a result.
  AddMatching(station, names::kDataFolder,
              {names::kPendingPattern,
               names::kPendingTempPrefix + ("*" + std::string(names::kPendingTempExtension))},
              files);
  // Pending results the merge set aside ("S....dat", "S....dat.2").
  AddMatching(station, names::kBackFolder, {"S*.dat", "S*.dat.*"}, files);
  std::sort(files.begin(), files.end());
  return files;
}

std::string StationBackupFolder(const std::string& station) {
  return fs::Join(station, store_files::kBackFolder);
}

}  // namespace kalvora::backup
