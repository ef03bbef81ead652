/*
 * Implements the file helpers, from opening and reading regular files to atomic replacement,
 * copying and folder listing. A replacing write goes to a temporary file, is synced, renamed over
 * the target, and then the target's folder is synced too, so that the new name itself reaches the
 * disk. Writers pass through faults::FailStep, which shares one set of process-wide atomic
 * counters and can make a chosen step fail or kill the process there. Readers go through
 * OpenRegularFile and report failure by an empty result. AtomicFileWriter spreads the same
 * replacing write over Open, Write and Commit; without a Commit the temporary file is dropped and
 * the target stays as it was.
 */
#include "core/platform/FileSystem.h"
#include "core/platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kalvora::fs {
namespace stdfs = std::filesystem;

// The error_code overload does not throw: a path that cannot be examined counts as missing. Links
// are followed, so a dangling one is missing too.
bool Exists(const std::string& path) {
  std::error_code ec;
  return stdfs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return stdfs::is_directory(path, ec);
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return stdfs::is_regular_file(path, ec);
}

namespace faults {
namespace {

std::atomic<long> steps{0};
// The absolute step number that is to fail, compared with steps; 0 means no fault is armed.
std::atomic<long> failAt{0};
std::atomic<int> failErrno{0};
std::atomic<long> killAt{0};
std::atomic<bool> noRecordLocks{false};
std::atomic<bool> localRecordLocks{false};

}  // namespace

// Disarmed first and armed last, so that a step taken by another thread meanwhile cannot fail
// against a half-set state. After InjectFault(3, ENOSPC) two steps pass, the third fails with
// ENOSPC and later ones pass again.
void InjectFault(long n, int err) {
  failAt = 0;
  steps = 0;
  failErrno = err;
  failAt = n;
}

long StepsSinceReset() {
  return steps;
}

// Stored as an absolute number: with 5 steps counted, n = 2 gives 7. InjectFault sets the count
// back to 0, so call it before this and not after.
void KillAtStep(long n) {
  killAt = n > 0 ? steps + n : 0;
}

void RefuseRecordLocks(bool refuse) {
  noRecordLocks = refuse;
}

bool RecordLocksRefused() {
  return noRecordLocks;
}

void KeepRecordLocksLocal(bool local) {
  localRecordLocks = local;
}

// LockFileNeededAt asks this before it looks at the file system.
bool RecordLocksKeptLocal() {
  return localRecordLocks;
}

bool FailStep() {
  long step = ++steps;
  if (killAt != 0 && step == killAt) ::kill(::getpid(), SIGKILL);
  long expected = step;
  // The exchange both tests and disarms, so a fault fires once even when several threads count
  // steps. It works on a copy because a failed exchange overwrites its expected value.
  if (step > 0 && failAt.compare_exchange_strong(expected, 0)) {
    errno = failErrno;
    return true;
  }
  return false;
}

}  // namespace faults

int OpenRegularFile(const std::string& path, uint64_t maxBytes) {
  // Looked at before opening, so that opening has no effect on a device, and
  // again after, for a file swapped in between.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has taken the name since the
  // stat; O_NOCTTY keeps a terminal from becoming the controlling one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > maxBytes) {
    int err = S_ISREG(st.st_mode) ? EFBIG : EINVAL;
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = err;
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  // The flag was needed for the open only; callers get a descriptor with ordinary blocking reads.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

FILE* OpenRegularStream(const std::string& path, uint64_t maxBytes) {
  int fd = OpenRegularFile(path, maxBytes);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "rb");
  // A stream that was made owns the descriptor and closes it with fclose; without one it is still
  // ours to close.
  if (!f) ::close(fd);
  return f;
}

namespace {

// Up to limit bytes from the descriptor (closed here); nullopt on a read error.
std::optional<std::string> ReadUpTo(int fd, size_t limit) {
  std::string data;
  char buf[65536];
  while (data.size() < limit) {
    // Never asks past the limit: with 70000 the requests are 65536 and then 4464 bytes, if each
    // read is filled. A short read just leads to another round.
    size_t want = std::min(sizeof buf, limit - data.size());
    ssize_t got = ::read(fd, buf, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    data.append(buf, static_cast<size_t>(got));
  }
  ::close(fd);
  return data;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes) {
  int fd = OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  return ReadUpTo(fd, maxBytes);
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  int fd = OpenRegularFile(path, maxBytes);
  if (fd < 0) return std::nullopt;
  // One byte more than allowed shows a file that grew after it was opened.
  std::optional<std::string> data = ReadUpTo(fd, maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1);
  // With maxBytes 10, a file that has grown to 12 bytes yields 11 here and is refused. SIZE_MAX
  // gets no extra byte, since adding one would wrap to 0 and read nothing.
  if (data && data->size() > maxBytes) return std::nullopt;
  return data;
}

namespace {

bool Unlink(const std::string& path) {
  if (faults::FailStep()) return false;
  return ::unlink(path.c_str()) == 0;
}

bool Rename(const std::string& from, const std::string& to) {
  if (faults::FailStep()) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Sync(int fd) {
  if (faults::FailStep()) return false;
  return ::fsync(fd) == 0;
}

// A small file written in one call costs three steps: open, write and fsync. WriteFileAtomic adds
// the rename as the fourth; with empty bytes there is no write step.
bool WriteAllAndSync(const std::string& path, const std::string& bytes) {
  if (faults::FailStep()) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = faults::FailStep() ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  bool ok = Sync(fd);
  // close stands first so that the descriptor is closed even when the sync failed.
  return ::close(fd) == 0 && ok;
}

// A failure here is not reported: the rename has happened, and the caller
// would otherwise take the new content for the old.
void SyncFolderOf(const std::string& path) {
  // A bare name such as "a.txt" has an empty parent, which stands for the current folder.
  std::string folder = stdfs::path(path).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

// The temporary file must be on the target's file system, or the rename fails. Its default name is
// fixed and it is truncated on opening, so writers of one path must take turns or pass different
// tempPath values.
bool WriteFileAtomic(const std::string& path, const std::string& bytes,
                     const std::string& tempPath) {
  std::string temp = tempPath.empty() ? path + ".tmp" : tempPath;
  if (!WriteAllAndSync(temp, bytes)) {
    Unlink(temp);
    return false;
  }
  if (!Rename(temp, path)) {
    Unlink(temp);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

namespace {
constexpr size_t kWriterBuffer = 1 << 16;
}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
  Discard();
}

bool AtomicFileWriter::Open(const std::string& path, const std::string& tempPath) {
  // Opening again abandons a write that was not committed.
  Discard();
  path_ = path;
  temp_ = tempPath.empty() ? path + ".tmp" : tempPath;
  failed_ = false;
  if (faults::FailStep()) return false;
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  buffer_.reserve(kWriterBuffer);
  return fd_ >= 0;
}

// A failure sticks in failed_ until the next Open: the buffer is dropped, and Write and Commit
// then return false, so a file with a gap never reaches the target.
bool AtomicFileWriter::Flush() {
  size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    ssize_t n = faults::FailStep() ? -1 : ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    else done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return !failed_;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  buffer_.append(bytes);
  // True may mean only that the bytes are buffered; Commit tells whether they arrived. After 60000
  // bytes, another 10000 make 70000, which passes the 65536 limit, and all of it is written out.
  return buffer_.size() < kWriterBuffer || Flush();
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  bool ok = Flush() && Sync(fd_);
  ok = ::close(fd_) == 0 && ok;
  // From here Discard, and so the destructor, does nothing; the temporary file is handled below.
  fd_ = -1;
  if (!ok || !Rename(temp_, path_)) {
    Unlink(temp_);
    return false;
  }
  SyncFolderOf(path_);
  return true;
}

// The unlink here is not counted as a step, so clean-up by the destructor does not shift an
// injected fault.
void AtomicFileWriter::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  ::unlink(temp_.c_str());
}

// When the sync or the rename fails, from is left in place for the caller.
bool ReplaceFile(const std::string& from, const std::string& to) {
  int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = Sync(fd);
  ::close(fd);
  if (!synced || !Rename(from, to)) return false;
  SyncFolderOf(to);
  return true;
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  if (faults::FailStep()) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // Returns without removing anything: the name may belong to a file that was there before.
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    ssize_t n = faults::FailStep() ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && Sync(fd);
  // Keeps the error of the failed write or fsync, since close and unlink may change errno.
  const int err = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(path.c_str());
    errno = err;
  }
  return ok;
}

RenameResult RenameNoReplace(const std::string& from, const std::string& to) {
  if (faults::FailStep()) return RenameResult::kFailed;
  RenameResult result = RenameResult::kFailed;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    result = RenameResult::kDone;
  } else if (errno == EEXIST) {
    result = RenameResult::kNameTaken;
  } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    // No no-replace rename here (NFS, SMB): a link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      result = RenameResult::kDone;
    } else if (errno == EEXIST) {
      result = RenameResult::kNameTaken;
    } else if (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
      if (Exists(to)) {
        result = RenameResult::kNameTaken;
      } else if (::rename(from.c_str(), to.c_str()) == 0) {
        result = RenameResult::kDone;
      }
    }
  }
  // The folder is synced only when a name has changed in it.
  if (result == RenameResult::kDone) SyncFolderOf(to);
  return result;
}

bool CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  if (faults::FailStep()) return false;
  // An early refusal that saves the copying; the link below checks again, as the target may appear
  // meanwhile.
  if (!overwrite && Exists(to)) {
    errno = EEXIST;
    return false;
  }
  int in = OpenRegularFile(from);
  if (in < 0) return false;
  // The copy is written whole beside the target before it takes the target's
  // name, so that an interrupted copy never leaves a part under that name.
  const std::string temp = to + ".part";
  int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = out >= 0;
  char buf[65536];
  while (ok) {
    ssize_t got = ::read(in, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < got;) {
      ssize_t n = ::write(out, buf + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += n;
    }
  }
  ::close(in);
  if (out >= 0) {
    // Sync and close stand before ok so that both run even after a failed copy.
    ok = Sync(out) && ok;
    ok = ::close(out) == 0 && ok;
  }
  // Rename replaces the target and uses up the temporary name. A link instead leaves the file
  // under both names, and the unlink below removes the temporary one; it also clears up after a
  // failure.
  if (ok && overwrite) {
    ok = Rename(temp, to);
  } else if (ok) {
    // link() refuses an existing target, also on NFS; where the file system
    // has no links (FAT, exFAT) the name is checked just before the rename.
    if (::link(temp.c_str(), to.c_str()) != 0) {
      ok = (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) && !Exists(to) &&
           Rename(temp, to);
    }
  }
  ::unlink(temp.c_str());
  if (ok) SyncFolderOf(to);
  return ok;
}

// A missing file gives false, although nothing went wrong; an empty folder is removed as well.
bool RemoveFile(const std::string& path) {
  if (faults::FailStep()) return false;
  std::error_code ec;
  return stdfs::remove(path, ec) && !ec;
}

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  stdfs::create_directories(path, ec);
  // The folder's presence decides, not the error code: one that existed already is a success,
  // while a file under that name is not.
  return IsDirectory(path);
}

// Compares byte by byte, so '?' stands for one byte and a two-byte UTF-8 letter needs two. An
// empty pattern matches only an empty name.
bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // Iterative matcher with backtracking on the last '*'; ASCII case folded.
  size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  // The cast is needed because tolower is undefined for negative values, which UTF-8 bytes have
  // where char is signed.
  auto fold = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // Lets the last '*' take one more byte and retries behind it. For "a*b" and "aXbYb" the star
      // first takes nothing, then "X", where 'b' fits but the pattern ends too early, and at last
      // "XbY", so the final 'b' matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {

std::vector<std::string> ListEntries(const std::string& folder, bool wantFolders,
                                     const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  stdfs::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  // An error ends the loop, and the names found so far are returned.
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // Links are followed, so a link to a folder counts as a folder. An entry whose type cannot be
    // read counts as a file.
    bool isDir = it->is_directory(typeEc);
    if (isDir != wantFolders) continue;
    std::string name = it->path().filename().string();
    if (pattern.empty() || WildcardMatch(pattern, name)) names.push_back(name);
  }
  // Sorted by byte value: "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Returns every entry that is not a folder, devices and FIFOs included. A folder that cannot be
// opened gives an empty list, just like one without a match.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern) {
  return ListEntries(folder, false, pattern);
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
  // The empty pattern skips the matcher, so every name is taken.
  return ListEntries(folder, true, {});
}

std::string Join(const std::string& folder, const std::string& name) {
  // Adding a slash to an empty folder would turn a relative name into one under the root.
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string CurrentDirectory() {
  std::error_code ec;
  auto p = stdfs::current_path(ec);
  // Empty when the folder cannot be told, for instance after it was removed.
  return ec ? std::string() : p.string();
}

}  // namespace kalvora::fs
