#pragma once
// Checks a snapshot folder against its manifest: every listed file there with
// its size and SHA-256, nothing else beside them. Every difference is named.
#include <cstdint>
#include <string>
#include <vector>

#include "core/backup/SnapshotManifest.h"

namespace kalvora::backup {

enum class FileProblem {
  kChanged,     // the same size or larger, other content
  kTruncated,   // shorter than listed
  kRemoved,     // listed, not there
  kExtra,       // there, not listed
  kUnreadable,  // there, but cannot be read (or is no regular file)
};

struct FileFinding {
  FileProblem problem;
  std::string path;  // relative to the snapshot folder
};

struct VerifyReport {
  bool manifestOk = false;
  std::string manifestFault;  // why the manifest was refused
  size_t filesChecked = 0;
  uint64_t bytesChecked = 0;
  std::vector<FileFinding> findings;  // by path
  bool ok() const { return manifestOk && findings.empty(); }
};

struct VerifyOptions {
  // Reads from the medium itself rather than from what the system still holds
  // in memory: for a copy just written to a stick.
  bool bypassCache = false;
};

VerifyReport VerifySnapshot(const std::string& snapshotFolder, const VerifyOptions& options = {});

// The files of a folder tree against a list (as VerifySnapshot does for the
// listed ones); for a restored station, where other files may lie beside them.
std::vector<FileFinding> CheckFiles(const std::string& folder,
                                    const std::vector<ManifestEntry>& files,
                                    const VerifyOptions& options = {});

// "changed", "truncated", "removed", "extra", "unreadable".
const char* FileProblemName(FileProblem problem);

}  // namespace kalvora::backup
