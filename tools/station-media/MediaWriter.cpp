/*
 * Keeps generated files in step with a manifest of tab-separated lines. The constructor loads the
 * entries into a map, UpToDate compares one of them with the file on disk, and Write replaces
 * changed bytes and refreshes the entry. These changes stay in memory until SaveManifest puts the
 * whole map back, so it has to run after the last Write. The two hash functions at the end supply
 * text for the keys.
 */
#include "MediaWriter.h"

#include <filesystem>

#include "core/platform/FileSystem.h"
#include "core/text/Format.h"
#include "core/text/Tokens.h"

namespace kalvora::art {

namespace stdfs = std::filesystem;

MediaWriter::MediaWriter(std::string stationRoot, std::string manifestPath)
    : root_(std::move(stationRoot)), manifestPath_(std::move(manifestPath)) {
  std::optional<std::string> text = fs::ReadFile(manifestPath_);
  if (!text) return;
  for (const std::string& line : SplitLines(*text)) {
    std::vector<std::string> t = SplitTokens(line);
    // A line without exactly four tokens is skipped, so its file counts as out of date.
    if (t.size() != 4) continue;
    Entry e;
    e.key = t[1];
    e.size = std::stoull(t[2]);
    e.time = std::stoll(t[3]);
    entries_[t[0]] = e;
  }
}

std::string MediaWriter::PathOf(const std::string& relativePath) const {
  return fs::Join(root_, relativePath);
}

bool MediaWriter::Stamp(const std::string& path, Entry& e) const {
  std::error_code ec;
  e.size = stdfs::file_size(path, ec);
  if (ec) return false;
  auto t = stdfs::last_write_time(path, ec);
  if (ec) return false;
  e.time = static_cast<int64_t>(t.time_since_epoch().count());
  return true;
}

bool MediaWriter::UpToDate(const std::string& relativePath, const std::string& key) const {
  auto it = entries_.find(relativePath);
  if (it == entries_.end() || it->second.key != key) return false;
  Entry now;
  return Stamp(PathOf(relativePath), now) && now.size == it->second.size &&
         now.time == it->second.time;
}

bool MediaWriter::Write(const std::string& relativePath, const std::string& key,
                        const std::string& bytes) {
  const std::string path = PathOf(relativePath);
  if (!fs::MakeDirectories(stdfs::path(path).parent_path().string())) return false;
  // Same bytes as on disk: keep the file (and its time) as it is.
  std::optional<std::string> old = fs::ReadFile(path);
  if (!old || *old != bytes) {
    if (!fs::WriteFileAtomic(path, bytes)) return false;
    ++written_;
  } else {
    ++skipped_;
  }
  // Stamped in both cases: a new key with unchanged bytes then passes UpToDate next time, although
  // the file kept its old time.
  Entry e;
  e.key = key;
  if (Stamp(path, e)) entries_[relativePath] = e;
  return true;
}

bool MediaWriter::SaveManifest() const {
  std::string text;
  for (const auto& [path, e] : entries_) {
    text +=
        path + "\t" + e.key + "\t" + std::to_string(e.size) + "\t" + std::to_string(e.time) + "\n";
  }
  return fs::WriteFileAtomic(manifestPath_, text);
}

std::string HashText(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  // The unsigned type matters: a signed char holding 0x80 would be sign-extended and flip the high
  // 56 bits as well.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return StringPrintf("%016llx", static_cast<unsigned long long>(h));
}

std::string ProgramBuildKey() {
  std::optional<std::string> self = fs::ReadFile("/proc/self/exe");
  return self ? HashText(*self) : std::string("unknown");
}

}  // namespace kalvora::art
