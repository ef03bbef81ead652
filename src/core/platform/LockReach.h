#pragma once
// Whether a record lock taken in a folder keeps out the stations of other PCs
// too, decided from the folder's file-system type. On a local disk every
// process that can reach the folder runs on this PC, whose kernel holds the
// lock. On a network client the answer depends on the server and the mount:
// FUSE clients (sshfs, smbnetfs) keep record locks in the local kernel, per
// mount; CIFS mounted with nobrl and NFS mounted with nolock or local_lock do
// the same, and the station cannot tell from here whether the server takes
// part. There, and on any type not known, the lock file is taken as well.
#include <optional>
#include <string>
#include <string_view>

namespace kalvora::fs {

enum class LockReach {
  kAllPcs,           // a local file system: the record lock is enough
  kMaybeThisPcOnly,  // a network or FUSE client: the lock file as well
  kUnknown,          // a type not known here: the lock file as well
};

// A folder's file system: statfs's type number and the type named in the
// mount table ("ext4", "fuse.sshfs", "cifs", "nfs4"; empty when not found).
struct FolderFileSystem {
  unsigned long magic = 0;
  std::string type;
};

LockReach LockReachOf(const FolderFileSystem& fileSystem);
inline bool LockFileNeeded(LockReach reach) {
  return reach != LockReach::kAllPcs;
}

// The file system of the folder (the folder of path when path is no folder);
// nullopt when it cannot be asked.
std::optional<FolderFileSystem> FileSystemAt(const std::string& path);
// Whether a lock taken at path (a file in an existing folder) must add the lock file.
bool LockFileNeededAt(const std::string& path);

// The type of the mount with that device number in a mountinfo text
// (/proc/self/mountinfo); empty when no line has it.
std::string MountTypeOf(std::string_view mountinfo, unsigned major, unsigned minor);

}  // namespace kalvora::fs
