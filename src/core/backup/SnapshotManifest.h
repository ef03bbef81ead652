#pragma once
// The manifest of a backup copy (a "snapshot" folder): every file's path
// relative to the station folder, its size and its SHA-256, and at the end the
// SHA-256 of the manifest's own lines, so that a cut or altered manifest is
// never taken for a good one. Text, UTF-8, LF:
//
//   kalvora-snapshot 1
//   created 2027-01-04 18:30:05
//   station /home/school/Kalvora
//   files 2
//   <sha256> <size> DATABASE/DBKK....dat
//   <sha256> <size> Registration.dat
//   end <sha256 of all the lines above>
//
// In a path a backslash is written "\\" and a line feed "\n".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screens/Sha256.h"
#include "core/text/DateText.h"

namespace kalvora::backup {

inline constexpr const char* kManifestName = "MANIFEST.txt";

struct ManifestEntry {
  std::string path;  // relative, '/'-separated, never ".." or absolute
  uint64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits
};

struct Manifest {
  LocalTime created;
  std::string station;
  std::vector<ManifestEntry> files;  // sorted by path, no path twice
};

std::string FormatManifest(const Manifest& manifest);
// Nullopt unless the text is a whole manifest whose end line matches its
// lines, with safe, distinct paths; fault (when given) says what is wrong.
std::optional<Manifest> ParseManifest(std::string_view text, std::string* fault = nullptr);
// Reads the manifest of a snapshot folder.
std::optional<Manifest> ReadManifest(const std::string& snapshotFolder,
                                     std::string* fault = nullptr);

// 64 lower-case hex digits.
std::string HexDigest(const Sha256Digest& digest);
std::string Sha256Hex(std::string_view bytes);

// A relative path that stays inside the folder it is joined to.
bool IsSafeRelativePath(std::string_view path);

}  // namespace kalvora::backup
