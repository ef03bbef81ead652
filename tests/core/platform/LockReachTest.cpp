// Which station folders need the lock file beside the record lock: those
// whose record locks may stay on this PC (FUSE and network clients) and those
// of a type not known; and that the lock file then keeps out a station whose
// record lock this PC cannot see.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"
#include "core/platform/LockFile.h"
#include "core/platform/LockReach.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using fs::LockReach;

TEST(LockReach, DecidedByTheFileSystemType) {
  struct Case {
    unsigned long magic;
    const char* type;
    LockReach reach;
  } cases[] = {
      {0xEF53, "ext4", LockReach::kAllPcs},
      {0x58465342, "xfs", LockReach::kAllPcs},
      {0x9123683E, "btrfs", LockReach::kAllPcs},
      {0x01021994, "tmpfs", LockReach::kAllPcs},
      {0x4D44, "vfat", LockReach::kAllPcs},
      {0x65735546, "fuse.sshfs", LockReach::kMaybeThisPcOnly},
      {0x65735546, "fuse.smbnetfs", LockReach::kMaybeThisPcOnly},
      {0x65735546, "fuseblk", LockReach::kMaybeThisPcOnly},
      {0xFF534D42, "cifs", LockReach::kMaybeThisPcOnly},
      {0xFE534D42, "smb3", LockReach::kMaybeThisPcOnly},
      {0x6969, "nfs4", LockReach::kMaybeThisPcOnly},
      {0x01021997, "9p", LockReach::kMaybeThisPcOnly},
      {0x12345678, "", LockReach::kUnknown},
  };
  for (const Case& c : cases) {
    const LockReach reach = fs::LockReachOf({c.magic, c.type});
    EXPECT_EQ(reach, c.reach) << c.type;
    EXPECT_EQ(fs::LockFileNeeded(reach), c.reach != LockReach::kAllPcs) << c.type;
  }
}

TEST(LockReach, TheMountTypeIsReadFromTheMountTable) {
  const std::string table =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "61 22 0:52 / /srv/exam\\040room rw,nosuid,nodev shared:30 - fuse.sshfs "
      "kalvora@server:/share rw,user_id=0\n"
      "62 22 0:53 / /mnt/smb rw master:4 propagate_from:1 - cifs //nas/share rw,vers=3.1.1\n"
      "63 22 0:54 / /mnt/odd rw - fuse.my\\040client x rw\n";
  struct Case {
    unsigned major, minor;
    const char* type;
  } cases[] = {{8, 1, "ext4"},  {0, 52, "fuse.sshfs"},
               {0, 53, "cifs"}, {0, 54, "fuse.my client"},
               {0, 5, ""},      {80, 1, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(fs::MountTypeOf(table, c.major, c.minor), c.type) << c.major << ":" << c.minor;
}

TEST(LockReach, ThisMachinesTempFolderIsFoundInTheMountTable) {
  test::TempDir dir;
  const std::optional<fs::FolderFileSystem> found = fs::FileSystemAt(dir.Path("STORE.LCK"));
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->type.empty());
  EXPECT_EQ(fs::LockFileNeededAt(dir.Path("STORE.LCK")),
            fs::LockFileNeeded(fs::LockReachOf(*found)));
}

// Record locks kept on this PC, as on a FUSE client, for this test.
struct LocalRecordLocks {
  LocalRecordLocks() { fs::faults::KeepRecordLocksLocal(true); }
  ~LocalRecordLocks() { fs::faults::KeepRecordLocksLocal(false); }
};

TEST(LockReach, WhereRecordLocksStayOnThisPcTheLockFileKeepsTheOtherPcOut) {
  test::TempDir dir;
  const std::string path = dir.Path("STORE.LCK");
  LocalRecordLocks local;
  EXPECT_EQ(fs::FileLock::Probe(path), fs::FileLock::Kind::kRecordLockAndLockFile);
  {
    fs::ScopedFileLock held(path, std::chrono::milliseconds(0));
    ASSERT_TRUE(held.ok());
    EXPECT_TRUE(fs::Exists(fs::FileLock::LockFilePath(path))) << "taken with the record lock";
  }
  EXPECT_FALSE(fs::Exists(fs::FileLock::LockFilePath(path)));
  // The other PC: its record lock is not seen here, only its lock file.
  fs::LockFile otherPc;
  ASSERT_EQ(otherPc.TryTake(fs::FileLock::LockFilePath(path)), fs::LockFile::Try::kTaken);
  {
    fs::ScopedFileLock blocked(path, std::chrono::milliseconds(30));
    EXPECT_EQ(blocked.result(), fs::FileLock::Result::kBusy);
  }
  otherPc.Release();
  fs::ScopedFileLock free(path, std::chrono::milliseconds(0));
  EXPECT_TRUE(free.ok());
}

}  // namespace
}  // namespace kalvora
