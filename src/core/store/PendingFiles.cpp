#include "core/store/PendingFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <random>

#include "core/platform/FileSystem.h"
#include "core/platform/HostIdentity.h"
#include "core/store/PendingResult.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreLines.h"

namespace kalvora::store {
namespace {

namespace names = store_files;

// Tries of a random suffix before a writer gives up: only a broken file
// system that calls every name taken gets there.
constexpr int kSuffixTries = 1000;

std::atomic<unsigned long> tempSequence{0};

// "PENDING-<host>-<pid>-<n>.TMP": the writer's own, never an "S*.dat" name.
std::string TempName() {
  return std::string(names::kPendingTempPrefix) + fs::HostTag() + "-" +
         std::to_string(::getpid()) + "-" + std::to_string(++tempSequence) +
         names::kPendingTempExtension;
}

// Eight hex digits, from a generator seeded afresh in each process (a forked
// child would otherwise draw the same suffixes as its parent).
std::string RandomSuffix() {
  static pid_t seededFor = 0;
  static std::mt19937 generator;
  if (seededFor != ::getpid()) {
    std::random_device random;
    generator.seed(random() ^ static_cast<unsigned>(::getpid()));
    seededFor = ::getpid();
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(generator()));
  return hex;
}

// Renames a written temporary file to a free pending name; its path or empty.
std::string GivePendingName(const std::string& temp, const std::string& folder,
                            const std::string& bodyLetter, const LocalTime& time) {
  std::string path = fs::Join(folder, PendingFileName(bodyLetter, time));
  for (int tries = 0; tries < kSuffixTries; ++tries) {
    switch (fs::RenameNoReplace(temp, path)) {
      case fs::RenameResult::kDone:
        return path;
      case fs::RenameResult::kNameTaken:
        path = fs::Join(folder, PendingFileName(bodyLetter, time, RandomSuffix()));
        continue;
      case fs::RenameResult::kFailed:
        tries = kSuffixTries;
        break;
    }
  }
  return {};
}

// The process id in a temporary file's name, and whether the name is of this PC.
bool ParseTempName(const std::string& name, bool& thisHost, long& pid) {
  const size_t prefix = std::char_traits<char>::length(names::kPendingTempPrefix);
  const size_t suffix = std::char_traits<char>::length(names::kPendingTempExtension);
  if (name.size() <= prefix + suffix) return false;
  const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
  const size_t seq = middle.rfind('-');
  if (seq == std::string::npos || seq == 0) return false;
  const size_t pidAt = middle.rfind('-', seq - 1);
  if (pidAt == std::string::npos) return false;
  thisHost = middle.substr(0, pidAt) == fs::HostTag();
  pid = std::strtol(middle.substr(pidAt + 1, seq - pidAt - 1).c_str(), nullptr, 10);
  return true;
}

bool Abandoned(const std::string& path, const std::string& name) {
  bool thisHost = false;
  long pid = 0;
  if (ParseTempName(name, thisHost, pid) && thisHost && pid != ::getpid() &&
      !fs::ProcessRuns(static_cast<pid_t>(pid)))
    return true;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return std::time(nullptr) - st.st_mtim.tv_sec >
         std::chrono::duration_cast<std::chrono::seconds>(kAbandonedTempAge).count();
}

// A pending result written to its end: both lines (and a "済" line) whole.
bool WholePendingResult(const std::string& content) {
  const size_t lines = SplitFileLines(content).size();
  return content.ends_with(kLineEnd) && (lines == 2 || lines == 3) &&
         PendingResult::Parse(content).has_value();
}

}  // namespace

bool IsPendingTempName(const std::string& name) {
  return fs::WildcardMatch(std::string(names::kPendingTempPrefix) + "*" +
                               names::kPendingTempExtension,
                           name);
}

std::string WritePendingFile(const std::string& folder, const std::string& bodyLetter,
                             const LocalTime& time, const std::string& content) {
  const std::string temp = fs::Join(folder, TempName());
  if (!fs::WriteNewFile(temp, content)) return {};
  std::string path = GivePendingName(temp, folder, bodyLetter, time);
  if (path.empty()) ::unlink(temp.c_str());
  return path;
}

int RecoverAbandonedTemps(const std::string& folder, const std::string& bodyLetter,
                          const LocalTime& now) {
  int recovered = 0;
  for (const std::string& name : fs::FindFiles(folder, "*")) {
    if (!IsPendingTempName(name)) continue;
    const std::string path = fs::Join(folder, name);
    if (!Abandoned(path, name)) continue;
    std::optional<std::string> content = fs::ReadFile(path, kPendingFileMax);
    if (!content) continue;
    if (!WholePendingResult(*content)) {
      ::unlink(path.c_str());  // cut short: no result the station ever showed as written
    } else if (!GivePendingName(path, folder, bodyLetter, now).empty()) {
      ++recovered;
    }
  }
  return recovered;
}

}  // namespace kalvora::store
