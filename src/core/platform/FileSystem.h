#pragma once
// File-system helpers. Paths are UTF-8; file contents are raw bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::fs {

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// Every reader of outside data opens its file through these: only a regular
// file is opened (a FIFO, device or folder in its place is refused at once,
// without waiting on it), read-only and close-on-exec.
// A file larger than maxBytes is refused too. The descriptor, or -1 with errno set.
int OpenRegularFile(const std::string& path, uint64_t maxBytes = UINT64_MAX);
// The same as a stdio stream opened "rb"; nullptr when refused.
FILE* OpenRegularStream(const std::string& path, uint64_t maxBytes = UINT64_MAX);

// Reads at most maxBytes bytes; nullopt when the file cannot be opened or is
// not a regular file.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = SIZE_MAX);
// The whole file, or nullopt when it cannot be opened, is not a regular file
// or holds more than maxBytes (for files that are written back: a cut copy
// must never replace them).
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes);

// Writes the bytes completely to a temporary file beside the target, flushes it
// to disk and renames it over the target, so that the target is always either
// the old or the new file. tempPath names the temporary file (empty: target + ".tmp").
bool WriteFileAtomic(const std::string& path, const std::string& bytes,
                     const std::string& tempPath = {});

// Renames a completely written file over another (same folder), after flushing it.
bool ReplaceFile(const std::string& from, const std::string& to);

// Creates a file that must not exist yet (O_EXCL), writes the bytes and
// flushes them to disk. A file that could not be written whole is removed.
bool WriteNewFile(const std::string& path, const std::string& bytes);

// Gives a file a name that no other file has yet, never replacing one: the
// kernel's no-replace rename, else a hard link (which NFS refuses on an
// existing name as well), else, where the file system has neither, a check
// just before a plain rename.
enum class RenameResult { kDone, kNameTaken, kFailed };
RenameResult RenameNoReplace(const std::string& from, const std::string& to);

// Copies a regular file whole or not at all: the target is either missing /
// its old self or the complete copy. Without overwrite, an existing target
// fails the copy (checked atomically where the file system has hard links).
bool CopyFile(const std::string& from, const std::string& to, bool overwrite = true);
bool RemoveFile(const std::string& path);
bool MakeDirectories(const std::string& path);

// Names (not paths) of the entries of a folder that match a wildcard pattern
// ('*' and '?'), compared case-insensitively as on the original platform.
// Sorted by name so that results do not depend on the directory order.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);
std::vector<std::string> ListSubfolders(const std::string& folder);

bool WildcardMatch(const std::string& pattern, const std::string& name);

// Test seam for failures of the writing steps (opening for writing, write,
// fsync, rename, copy, unlink) made through this file layer. Every such step
// is counted; with InjectFault(n, err) the n-th step from now (n >= 1) fails
// with errno err and the counting starts again. InjectFault(0, 0) only resets
// the count.
namespace faults {
void InjectFault(long n, int err);
long StepsSinceReset();
// Counted by the writers of other modules that make their own steps.
bool FailStep();
// The n-th step from now kills the process (SIGKILL) instead: a writer that
// dies at a chosen point. 0 turns it off.
void KillAtStep(long n);
// Record locks (fcntl) fail as on a file server without a lock manager.
void RefuseRecordLocks(bool refuse);
bool RecordLocksRefused();
// Every folder's record locks count as kept on this PC only, as on a FUSE
// network client: the lock file is taken beside them.
void KeepRecordLocksLocal(bool local);
bool RecordLocksKeptLocal();
}  // namespace faults

std::string Join(const std::string& folder, const std::string& name);
std::string CurrentDirectory();

}  // namespace kalvora::fs
