/*
 * Checks three ways to a drive folder: a mount table matched against a sysfs tree, a configured
 * folder, and MakeDriveFinder choosing between them. FindDrive returns how many drives it found
 * and fills in the path, with a closing slash, when there is exactly one. The mount tests read
 * sample tables and a sample sysfs tree, so their results do not depend on what is plugged in.
 */
#include "core/platform/DriveFinder.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace kalvora {
namespace {

const std::string kDrives = std::string(KALVORA_TEST_DATA) + "/drives/";

// One sysfs tree: sda (SATA disk), nvme0n1, sdb (USB stick, partition sdb1),
// sdc (USB stick without partitions), sdd (USB hard disk, removable 0, sdd1).
TEST(MountedDriveFinder, CountsMountedRemovableOrUsbDevices) {
  struct Case {
    const char* table;
    int found;
    const char* path;  // with exactly one
  } cases[] = {
      {"none.mounts", 0, ""},
      {"one-stick.mounts", 1, "/media/teacher/MY STICK/"},  // mounted twice: one device
      {"two-sticks.mounts", 2, ""},
      {"removable-not-mounted.mounts", 0, ""},
      {"usb-hard-disk.mounts", 1, "/media/teacher/BACKUP/"},
      {"no-such-table", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    MountedDriveFinder finder(kDrives + c.table, kDrives + "sys");
    // The marker shows that the path is left alone for none or several drives, so a caller must
    // look at the count before using it.
    std::string path = "untouched";
    EXPECT_EQ(finder.FindDrive(path), c.found);
    EXPECT_EQ(path, c.found == 1 ? c.path : "untouched");
  }
}

TEST(MountedDriveFinder, TwoSticksNameBothMountPoints) {
  MountedDriveFinder finder(kDrives + "two-sticks.mounts", kDrives + "sys");
  // Mount points come back without the closing slash that FindDrive adds.
  EXPECT_EQ(finder.FindMountPoints(),
            (std::vector<std::string>{"/media/teacher/STICK1", "/media/teacher/STICK2"}));
}

TEST(ConfiguredFolderDriveFinder, FoundOnlyWhileTheFolderExists) {
  test::TempDir dir;
  ConfiguredFolderDriveFinder finder(dir.Path("stick"));
  std::string path;
  EXPECT_EQ(finder.FindDrive(path), 0);
  dir.Write("stick/old.csv", "x");
  EXPECT_EQ(finder.FindDrive(path), 1);
  EXPECT_EQ(path, dir.Path("stick") + "/");
  dir.Write("file", "x");
  EXPECT_EQ(ConfiguredFolderDriveFinder(dir.Path("file")).FindDrive(path), 0) << "not a folder";
}

TEST(MakeDriveFinder, ConfiguredFolderWinsOverTheMountTable) {
  test::TempDir dir;
  std::string path;
  EXPECT_EQ(MakeDriveFinder(dir.path())->FindDrive(path), 1);
  EXPECT_EQ(path, dir.path() + "/");
  // Without a configured folder only the type is checked, since what the finder would find varies
  // from machine to machine.
  EXPECT_NE(dynamic_cast<MountedDriveFinder*>(MakeDriveFinder("").get()), nullptr);
}

}  // namespace
}  // namespace kalvora
