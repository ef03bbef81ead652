#include "core/backup/SnapshotFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/platform/FileSystem.h"
#include "core/platform/HostIdentity.h"

namespace kalvora::backup {
namespace {

namespace stdfs = std::filesystem;

constexpr const char* kTempPrefix = ".snapshot-";
constexpr const char* kTempSuffix = ".tmp";
constexpr time_t kAbandonedTempSeconds = 24 * 60 * 60;

bool AllDigits(const std::string& text, size_t from, size_t count) {
  if (text.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

int Number(const std::string& text, size_t from, size_t count) {
  return std::stoi(text.substr(from, count));
}

}  // namespace

std::string SnapshotName(const LocalTime& t, bool withTime) {
  char name[32];
  if (withTime) {
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
  } else {
    std::snprintf(name, sizeof name, "%04d%02d%02d", t.year, t.month, t.day);
  }
  return name;
}

bool ParseSnapshotName(const std::string& name, CalendarDate& date) {
  const bool plain = name.size() == 8 && AllDigits(name, 0, 8);
  const bool timed = name.size() == 15 && AllDigits(name, 0, 8) && name[8] == '-' &&
                     AllDigits(name, 9, 6) && Number(name, 9, 2) < 24 && Number(name, 11, 2) < 60 &&
                     Number(name, 13, 2) < 61;
  if (!plain && !timed) return false;
  date = {Number(name, 0, 4), Number(name, 4, 2), Number(name, 6, 2)};
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

std::vector<SnapshotInfo> ListSnapshots(const std::string& backupFolder) {
  std::vector<SnapshotInfo> found;
  for (const std::string& name : fs::ListSubfolders(backupFolder)) {
    CalendarDate date;
    if (!ParseSnapshotName(name, date)) continue;
    const std::string path = fs::Join(backupFolder, name);
    if (std::optional<Manifest> manifest = ReadManifest(path))
      found.push_back({name, path, date, std::move(*manifest)});
  }
  return found;  // ListSubfolders sorts by name, which is by time
}

std::optional<SnapshotInfo> NewestSnapshot(const std::string& backupFolder) {
  std::vector<std::string> names = fs::ListSubfolders(backupFolder);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    CalendarDate date;
    if (!ParseSnapshotName(*it, date)) continue;
    const std::string path = fs::Join(backupFolder, *it);
    if (std::optional<Manifest> manifest = ReadManifest(path))
      return SnapshotInfo{*it, path, date, std::move(*manifest)};
  }
  return std::nullopt;
}

bool HasSnapshotOf(const std::string& backupFolder, const CalendarDate& day) {
  for (const std::string& name : fs::ListSubfolders(backupFolder)) {
    CalendarDate date;
    if (ParseSnapshotName(name, date) && DateKey(date) == DateKey(day) &&
        ReadManifest(fs::Join(backupFolder, name)))
      return true;
  }
  return false;
}

std::string SnapshotTempName() {
  static std::atomic<int> serial{0};
  // Host tags never hold '@', so the host and the process id part cleanly.
  return kTempPrefix + fs::HostTag() + "@" + std::to_string(::getpid()) + "-" +
         std::to_string(++serial) + kTempSuffix;
}

bool IsSnapshotTempName(const std::string& name) {
  const std::string prefix = kTempPrefix, suffix = kTempSuffix;
  return name.size() > prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int RemoveAbandonedSnapshotTemps(const std::string& backupFolder) {
  int removed = 0;
  const std::string ownHost = kTempPrefix + fs::HostTag() + "@";
  for (const std::string& name : fs::ListSubfolders(backupFolder)) {
    if (!IsSnapshotTempName(name)) continue;
    const std::string path = fs::Join(backupFolder, name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) continue;
    bool abandoned = std::time(nullptr) - st.st_mtime > kAbandonedTempSeconds;
    if (!abandoned && name.rfind(ownHost, 0) == 0) {
      const std::string rest = name.substr(ownHost.size());
      const pid_t pid = static_cast<pid_t>(std::atol(rest.c_str()));
      abandoned = pid > 0 && pid != ::getpid() && !fs::ProcessRuns(pid);
    }
    std::error_code ec;
    if (abandoned && stdfs::remove_all(path, ec) > 0 && !ec) ++removed;
  }
  return removed;
}

}  // namespace kalvora::backup
