/*
 * Picks the folder a start runs in by trying candidates from the most explicit to the least. The
 * current folder and its sub-folders must hold both the program and the configuration folder,
 * whereas a given folder or the user's station needs only the latter. Failed steps build up a
 * reason, which is returned when nothing fits.
 */
#include "core/app/StationFolder.h"

#include <filesystem>
#include <vector>

#include "core/app/SchoolSetup.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

constexpr size_t kMaxSubfoldersSearched = 512;

// On a merged-/usr system /bin, /lib and /sbin are links to these.
constexpr const char* kSystemFolders[] = {"/usr",  "/bin",  "/sbin",   "/lib", "/lib32",
                                          "/lib64", "/libx32", "/etc", "/boot", "/dev",
                                          "/proc", "/sys",  "/run",    "/var", "/snap"};

// The program file, or a link to it; a folder of that name is something else.
bool HoldsProgram(const std::string& folder) {
  return fs::IsRegularFile(fs::Join(folder, paths::kProgramName));
}

bool IsStationWithProgram(const std::string& folder) {
  return HoldsProgram(folder) && IsStationFolder(folder);
}

// Works on the text alone: "../b" with base "/home/a" gives "/home/b", and the folder need not
// exist.
std::string Absolute(const std::string& folder, const std::string& base) {
  stdfs::path p(folder);
  if (p.is_relative()) p = stdfs::path(base) / p;
  return p.lexically_normal().string();
}

// A sub-folder reached through a link counts only when the link stays out of
// the system's own folders.
bool MaySearch(const stdfs::path& subfolder) {
  std::error_code ec;
  // An error here yields false, so the entry is treated as an ordinary folder. A link whose target
  // cannot be resolved, such as a dangling one, is passed over below.
  if (!stdfs::is_symlink(subfolder, ec)) return true;
  stdfs::path target = stdfs::canonical(subfolder, ec);
  return !ec && !IsSystemFolder(target.string());
}

std::vector<std::string> StationSubfolders(const std::string& currentDir) {
  auto names = fs::ListSubfolders(currentDir);
  // Trimmed before the loop, so at most 512 sub-folders are probed however full the current folder
  // is.
  if (names.size() > kMaxSubfoldersSearched) names.resize(kMaxSubfoldersSearched);
  std::vector<std::string> found;
  for (const auto& name : names) {
    std::string folder = fs::Join(currentDir, name);
    // The link test comes first, so nothing is looked up inside a system folder.
    if (MaySearch(folder) && IsStationWithProgram(folder)) found.push_back(folder);
  }
  return found;
}

}  // namespace

bool IsStationFolder(const std::string& folder) {
  return !folder.empty() && fs::IsDirectory(fs::Join(folder, paths::kConfigFolder));
}

bool IsSystemFolder(const std::string& resolvedPath) {
  const std::string path = stdfs::path(resolvedPath).lexically_normal().string();
  if (path == "/" || path.empty()) return true;
  for (const char* system : kSystemFolders) {
    const std::string s = system;
    // The added slash keeps the match to whole names: "/usr/lib" is a system folder, "/usrdata" is
    // not.
    if (path == s || path.rfind(s + "/", 0) == 0) return true;
  }
  return false;
}

StationChoice ChooseStationFolder(const StationSearch& search) {
  // A given folder ends the search either way; a mistyped one is refused rather than replaced by
  // another station.
  if (!search.given.empty()) {
    const std::string folder = Absolute(search.given, search.currentDir);
    if (IsStationFolder(folder)) return {StationSource::kGiven, folder, {}};
    return {StationSource::kNone, {},
            folder + " is no station folder (it has no " + paths::kConfigFolder + "/)"};
  }
  if (IsStationWithProgram(search.currentDir))
    return {StationSource::kCurrent, search.currentDir, {}};

  std::string reason = search.currentDir + " holds no station folder";
  const auto found = StationSubfolders(search.currentDir);
  if (found.size() == 1) return {StationSource::kSubfolder, found.front(), {}};
  // Several finds do not end the search: the user's station is still tried, and this text is
  // returned only if that fails too.
  if (found.size() > 1)
    reason = search.currentDir + " holds several station folders; choose one with --station";

  if (!search.userStation.empty()) {
    if (IsStationFolder(search.userStation))
      return {StationSource::kUser, search.userStation, {}};
    // Tested after IsStationFolder, so an existing station is opened and not set up anew.
    if (IsFreeForNewStation(search.userStation))
      return {StationSource::kNewUser, search.userStation, {}};
    reason += ", and " + search.userStation + " is in use but no station folder";
  }
  return {StationSource::kNone, {}, reason};
}

}  // namespace kalvora
