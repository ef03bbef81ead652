/*
 * Finds the drive by reading the mount table and checking each /dev/ entry against the sysfs tree,
 * or by taking a configured folder instead. A device counts when its disk's removable flag is 1 or
 * its resolved sysfs path passes through USB. The mount points that remain are counted, and the
 * caller's path is set only when there is exactly one.
 */
#include "core/platform/DriveFinder.h"

#include <filesystem>
#include <sstream>

#include "core/platform/FileSystem.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

// Mount tables write blanks, tabs, newlines and backslashes as octal escapes.
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (size_t n = 0; n < field.size(); ++n) {
    // Three octal digits must follow: \040 becomes character 32, a blank. Otherwise the backslash
    // is copied as it stands.
    if (field[n] == '\\' && n + 3 < field.size()) {
      const std::string digits = field.substr(n + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        n += 3;
        continue;
      }
    }
    out += field[n];
  }
  return out;
}

std::string FirstLine(const std::string& path) {
  auto text = fs::ReadFile(path, 64);
  if (!text) return {};
  return text->substr(0, text->find('\n'));
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

MountedDriveFinder::MountedDriveFinder(std::string mountTable, std::string sysRoot)
    : mountTable_(std::move(mountTable)), sysRoot_(std::move(sysRoot)) {}

bool MountedDriveFinder::IsRemovableDevice(const std::string& deviceName) const {
  if (deviceName.empty() || deviceName.find('/') != std::string::npos || deviceName[0] == '.')
    return false;
  const stdfs::path blockRoot = stdfs::path(sysRoot_) / "block";
  std::error_code ec;
  // The device is a whole disk, or a partition inside one.
  stdfs::path disk = blockRoot / deviceName;
  // A partition has no folder directly under block: sdb1 is found as sdb/sdb1, and the disk sdb is
  // then judged in its place.
  if (!stdfs::is_directory(disk, ec)) {
    disk.clear();
    for (const auto& entry : stdfs::directory_iterator(blockRoot, ec)) {
      if (stdfs::is_directory(entry.path() / deviceName, ec)) {
        disk = entry.path();
        break;
      }
    }
    if (disk.empty()) return false;
  }
  if (FirstLine((disk / "removable").string()) == "1") return true;
  // A USB hard disk is not removable media, but it is a drive handed around.
  const stdfs::path device = stdfs::canonical(disk, ec);
  if (ec) return false;
  const stdfs::path root = stdfs::canonical(sysRoot_, ec);
  if (ec) return false;
  // Only the part below the sysfs root is searched, for a component such as usb1, so a folder
  // leading to that root cannot match.
  for (const auto& part : device.lexically_relative(root)) {
    if (part.string().rfind("usb", 0) == 0) return true;
  }
  return false;
}

std::vector<std::string> MountedDriveFinder::FindMountPoints() const {
  std::vector<std::string> points;
  std::vector<std::string> devices;
  auto table = fs::ReadFile(mountTable_, 1 << 20);
  if (!table) return points;
  std::istringstream lines(*table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    if (!(fields >> device >> mountPoint)) continue;
    // Unescaped only after the line is split, or a blank inside a mount point would cut it short.
    device = UnescapeMountField(device);
    mountPoint = UnescapeMountField(mountPoint);
    const std::string kDevPrefix = "/dev/";
    if (device.rfind(kDevPrefix, 0) != 0) continue;  // not a block device
    const std::string name = device.substr(kDevPrefix.size());
    bool seen = false;
    for (const std::string& d : devices) seen = seen || d == name;
    // A device mounted twice keeps its first mount point, but two partitions of one stick, sdb1
    // and sdb2, count as two drives.
    if (seen || !IsRemovableDevice(name)) continue;
    devices.push_back(name);
    points.push_back(mountPoint);
  }
  return points;
}

int MountedDriveFinder::FindDrive(std::string& path) {
  const std::vector<std::string> points = FindMountPoints();
  if (points.size() == 1) path = WithSlash(points.front());
  return static_cast<int>(points.size());
}

int ConfiguredFolderDriveFinder::FindDrive(std::string& path) {
  if (!fs::IsDirectory(folder_)) return 0;
  path = WithSlash(folder_);
  return 1;
}

std::unique_ptr<DriveFinder> MakeDriveFinder(const std::string& configuredFolder) {
  if (!configuredFolder.empty())
    return std::make_unique<ConfiguredFolderDriveFinder>(configuredFolder);
  return std::make_unique<MountedDriveFinder>();
}

}  // namespace kalvora
