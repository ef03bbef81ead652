#pragma once
// Fuzz targets hand their input to the station's readers as files, the way
// the station meets them: in a private station folder of this process.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"

namespace kalvora::fuzz {

// A folder of this process under /dev/shm (or /tmp), made once.
inline const std::string& Folder() {
  static const std::string folder = [] {
    std::string base = fs::IsDirectory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/kalvora-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

inline std::string Path(const std::string& relative) {
  return fs::Join(Folder(), relative);
}

// Writes bytes to the folder (sub-folders made as needed); the full path.
inline std::string Put(const std::string& relative, std::string_view bytes) {
  std::string path = Path(relative);
  size_t slash = path.rfind('/');
  fs::MakeDirectories(path.substr(0, slash));
  if (!fs::WriteFileAtomic(path, std::string(bytes))) std::abort();
  return path;
}

inline void Remove(const std::string& relative) {
  fs::RemoveFile(Path(relative));
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Records for the scrambled record files, cut at NUL bytes: a well-formed
// file holding them, so that the fuzzer reaches the parser behind the checksum.
inline std::vector<std::string> Records(std::string_view bytes) {
  std::vector<std::string> records;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      records.emplace_back(bytes.substr(start, std::min(i - start, RecordFile::kMaxRecordBytes)));
      start = i + 1;
    }
  }
  return records;
}

// A station's own record file (a seed) is used as it is; any other input
// becomes the records of a well-formed file.
inline std::string PutRecords(const std::string& relative, std::string_view bytes) {
  std::string path = Put(relative, bytes);
  std::vector<std::string> records;
  if (ReadRecordFile(path, kFileKey, records)) return path;
  if (!WriteRecordFileAtomic(path, kFileKey, Records(bytes))) std::abort();
  return path;
}

}  // namespace kalvora::fuzz
