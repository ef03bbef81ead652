#pragma once
// File-system helpers. Paths are UTF-8; file contents are raw bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::fs {

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// Reads at most maxBytes bytes; nullopt when the file cannot be opened.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = SIZE_MAX);

// Writes the bytes completely to a temporary file beside the target, flushes it
// to disk and renames it over the target, so that the target is always either
// the old or the new file. tempPath names the temporary file (empty: target + ".tmp").
bool WriteFileAtomic(const std::string& path, const std::string& bytes,
                     const std::string& tempPath = {});

// Renames a completely written file over another (same folder), after flushing it.
bool ReplaceFile(const std::string& from, const std::string& to);

bool CopyFile(const std::string& from, const std::string& to, bool overwrite = true);
bool RemoveFile(const std::string& path);
bool MakeDirectories(const std::string& path);

// Names (not paths) of the entries of a folder that match a wildcard pattern
// ('*' and '?'), compared case-insensitively as on the original platform.
// Sorted by name so that results do not depend on the directory order.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);
std::vector<std::string> ListSubfolders(const std::string& folder);

bool WildcardMatch(const std::string& pattern, const std::string& name);

std::string Join(const std::string& folder, const std::string& name);
std::string CurrentDirectory();

}  // namespace kalvora::fs
