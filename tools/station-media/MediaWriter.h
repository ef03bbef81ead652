#pragma once
// Writes generated files into the station folder, skipping those that are up
// to date: a manifest in the build tree remembers, per file, the key of what
// was written (the generator's build and the item's parameters) and the file's
// size and time, so that an unchanged build touches nothing.
#include <cstdint>
#include <map>
#include <string>

namespace kalvora::art {

class MediaWriter {
 public:
  MediaWriter(std::string stationRoot, std::string manifestPath);

  // True when the file exists as it was last written with this key.
  bool UpToDate(const std::string& relativePath, const std::string& key) const;
  // Writes the bytes (atomically) and records them; false on a write failure.
  bool Write(const std::string& relativePath, const std::string& key, const std::string& bytes);
  bool SaveManifest() const;

  std::string PathOf(const std::string& relativePath) const;
  int written() const { return written_; }
  int skipped() const { return skipped_; }
  void CountSkipped() { ++skipped_; }

 private:
  struct Entry {
    std::string key;
    uintmax_t size = 0;
    int64_t time = 0;
  };
  bool Stamp(const std::string& path, Entry& e) const;

  std::string root_;
  std::string manifestPath_;
  std::map<std::string, Entry> entries_;
  int written_ = 0;
  int skipped_ = 0;
};

// A stable 64-bit hash (FNV-1a) as hex, for keys.
std::string HashText(const std::string& bytes);
// The hash of this program's own file: any change of the artwork code changes it.
std::string ProgramBuildKey();

}  // namespace kalvora::art
