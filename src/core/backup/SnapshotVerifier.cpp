#include "core/backup/SnapshotVerifier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/platform/FileSystem.h"

namespace kalvora::backup {
namespace {

namespace stdfs = std::filesystem;

struct Reading {
  bool ok = false;
  uint64_t size = 0;
  std::string sha256;
};

Reading ReadHashing(const std::string& path, const VerifyOptions& options) {
  Reading reading;
  const int fd = fs::OpenRegularFile(path);
  if (fd < 0) return reading;
  if (options.bypassCache) {
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  }
  Sha256 hash;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return reading;
    }
    if (got == 0) break;
    hash.Update(std::string_view(buffer, static_cast<size_t>(got)));
    reading.size += static_cast<uint64_t>(got);
  }
  ::close(fd);
  reading.ok = true;
  reading.sha256 = HexDigest(hash.Finish());
  return reading;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

const char* FileProblemName(FileProblem problem) {
  switch (problem) {
    case FileProblem::kChanged:
      return "changed";
    case FileProblem::kTruncated:
      return "truncated";
    case FileProblem::kRemoved:
      return "removed";
    case FileProblem::kExtra:
      return "extra";
    case FileProblem::kUnreadable:
      return "unreadable";
  }
  return "";
}

std::vector<FileFinding> CheckFiles(const std::string& folder,
                                    const std::vector<ManifestEntry>& files,
                                    const VerifyOptions& options) {
  std::vector<FileFinding> findings;
  for (const ManifestEntry& entry : files) {
    const std::string path = fs::Join(folder, entry.path);
    const Reading reading = ReadHashing(path, options);
    if (!reading.ok) {
      findings.push_back(
          {Exists(path) ? FileProblem::kUnreadable : FileProblem::kRemoved, entry.path});
    } else if (reading.size < entry.size) {
      findings.push_back({FileProblem::kTruncated, entry.path});
    } else if (reading.size != entry.size || reading.sha256 != entry.sha256) {
      findings.push_back({FileProblem::kChanged, entry.path});
    }
  }
  return findings;
}

VerifyReport VerifySnapshot(const std::string& snapshotFolder, const VerifyOptions& options) {
  VerifyReport report;
  std::optional<Manifest> manifest = ReadManifest(snapshotFolder, &report.manifestFault);
  if (!manifest) return report;
  report.manifestOk = true;
  report.findings = CheckFiles(snapshotFolder, manifest->files, options);
  for (const ManifestEntry& entry : manifest->files) report.bytesChecked += entry.size;
  report.filesChecked = manifest->files.size();

  // Anything else in the folder: a file added, or a folder no listed file is in.
  std::set<std::string> listed{kManifestName};
  std::set<std::string> folders;
  for (const ManifestEntry& entry : manifest->files) {
    listed.insert(entry.path);
    for (stdfs::path p = stdfs::path(entry.path).parent_path(); !p.empty(); p = p.parent_path())
      folders.insert(p.generic_string());
  }
  std::error_code ec;
  stdfs::recursive_directory_iterator it(snapshotFolder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string rel = it->path().lexically_relative(snapshotFolder).generic_string();
    std::error_code typeEc;
    const bool folder = it->symlink_status(typeEc).type() == stdfs::file_type::directory;
    if (folder ? folders.count(rel) : listed.count(rel)) continue;
    report.findings.push_back({FileProblem::kExtra, rel});
    if (folder) it.disable_recursion_pending();
  }
  std::sort(report.findings.begin(), report.findings.end(),
            [](const FileFinding& a, const FileFinding& b) { return a.path < b.path; });
  return report;
}

}  // namespace kalvora::backup
