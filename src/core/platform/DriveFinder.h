#pragma once
// Finds the removable drive (a USB memory stick or the like) that result files
// are copied to. Callers go on only when exactly one drive is found.
#include <memory>
#include <string>
#include <vector>

namespace kalvora {

class DriveFinder {
 public:
  virtual ~DriveFinder() = default;
  // The number of drives found (0, 1 or more); with exactly 1, path receives the
  // drive's folder ending in '/', to which a bare file name is appended.
  virtual int FindDrive(std::string& path) = 0;
};

// Mounted file systems whose block device is removable or sits on USB: read
// from a mount table (as /proc/self/mounts) and a sysfs tree (as /sys).
class MountedDriveFinder : public DriveFinder {
 public:
  explicit MountedDriveFinder(std::string mountTable = "/proc/self/mounts",
                              std::string sysRoot = "/sys");
  int FindDrive(std::string& path) override;

  // Mount points of the drives found, one per device, in mount-table order.
  std::vector<std::string> FindMountPoints() const;

 private:
  bool IsRemovableDevice(const std::string& deviceName) const;

  std::string mountTable_;
  std::string sysRoot_;
};

// A fixed folder stands for the drive: found when it exists.
class ConfiguredFolderDriveFinder : public DriveFinder {
 public:
  explicit ConfiguredFolderDriveFinder(std::string folder) : folder_(std::move(folder)) {}
  int FindDrive(std::string& path) override;

 private:
  std::string folder_;
};

// The configured folder when one is set, else the mounted drives.
std::unique_ptr<DriveFinder> MakeDriveFinder(const std::string& configuredFolder);

}  // namespace kalvora
