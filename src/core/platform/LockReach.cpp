#include "core/platform/LockReach.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <cstdlib>

#include "core/platform/FileSystem.h"

namespace kalvora::fs {
namespace {

// statfs type numbers (linux/magic.h and the file systems' own sources).
constexpr unsigned long kFuse = 0x65735546;
constexpr unsigned long kLocalTypes[] = {
    0xEF53,      // ext2, ext3, ext4
    0x58465342,  // xfs
    0x9123683E,  // btrfs
    0x01021994,  // tmpfs
    0x858458F6,  // ramfs
    0xF2F52010,  // f2fs
    0x3153464A,  // jfs
    0x52654973,  // reiserfs
    0x2FC12FC1,  // zfs
    0xCA451A4E,  // bcachefs
    0x794C7630,  // overlayfs
    0x4D44,      // vfat, msdos (USB sticks)
    0x2011BAB0,  // exfat
    0x5346544E,  // ntfs
    0x7366746E,  // ntfs3
    0x482B,      // hfsplus
    0x15013346,  // udf
};
constexpr unsigned long kNetworkTypes[] = {
    0x6969,      // nfs
    0xFF534D42,  // cifs
    0xFE534D42,  // smb3
    0x517B,      // smbfs
    0x00C36400,  // ceph
    0x01021997,  // 9p
    0x6B414653,  // afs
    0x73757245,  // coda
    0x564C,      // ncp
};

bool OneOf(unsigned long magic, const unsigned long* begin, const unsigned long* end) {
  for (const unsigned long* t = begin; t != end; ++t) {
    if (*t == magic) return true;
  }
  return false;
}

// The mount table escapes blanks and backslashes as \ooo.
std::string Unescaped(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string octal(field.substr(i + 1, 3));
      char* end = nullptr;
      const long code = std::strtol(octal.c_str(), &end, 8);
      if (end == octal.c_str() + 3) {
        out += static_cast<char>(code);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

}  // namespace

LockReach LockReachOf(const FolderFileSystem& fileSystem) {
  if (fileSystem.magic == kFuse) return LockReach::kMaybeThisPcOnly;
  if (OneOf(fileSystem.magic, std::begin(kNetworkTypes), std::end(kNetworkTypes)))
    return LockReach::kMaybeThisPcOnly;
  if (OneOf(fileSystem.magic, std::begin(kLocalTypes), std::end(kLocalTypes)))
    return LockReach::kAllPcs;
  return LockReach::kUnknown;
}

std::string MountTypeOf(std::string_view mountinfo, unsigned major, unsigned minor) {
  const std::string device = std::to_string(major) + ":" + std::to_string(minor);
  size_t at = 0;
  while (at < mountinfo.size()) {
    size_t end = mountinfo.find('\n', at);
    if (end == std::string_view::npos) end = mountinfo.size();
    const std::string_view line = mountinfo.substr(at, end - at);
    at = end + 1;
    // id parent major:minor root mount-point options [optional...] - type source super-options
    size_t f = 0;
    for (int field = 0; field < 2 && f != std::string_view::npos; ++field) {
      f = line.find(' ', f);
      if (f != std::string_view::npos) ++f;
    }
    if (f == std::string_view::npos || line.substr(f, device.size() + 1) != device + " ") continue;
    const size_t dash = line.find(" - ");
    if (dash == std::string_view::npos) continue;
    const std::string_view rest = line.substr(dash + 3);
    return Unescaped(rest.substr(0, rest.find(' ')));
  }
  return {};
}

namespace {

// statfs of the folder of path (path itself when it is a folder); st receives its stat.
std::optional<unsigned long> MagicAt(const std::string& path, struct stat& st) {
  std::string folder = path;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  }
  struct statfs sf {};
  if (::statfs(folder.c_str(), &sf) != 0) return std::nullopt;
  return static_cast<unsigned long>(sf.f_type) & 0xFFFFFFFFul;
}

}  // namespace

std::optional<FolderFileSystem> FileSystemAt(const std::string& path) {
  struct stat st {};
  std::optional<unsigned long> magic = MagicAt(path, st);
  if (!magic) return std::nullopt;
  FolderFileSystem out{*magic, {}};
  if (std::optional<std::string> table = ReadFile("/proc/self/mountinfo", 4 << 20))
    out.type = MountTypeOf(*table, ::major(st.st_dev), ::minor(st.st_dev));
  return out;
}

bool LockFileNeededAt(const std::string& path) {
  if (faults::RecordLocksKeptLocal()) return true;
  struct stat st {};
  std::optional<unsigned long> magic = MagicAt(path, st);
  return !magic || LockFileNeeded(LockReachOf({*magic, {}}));
}

}  // namespace kalvora::fs
