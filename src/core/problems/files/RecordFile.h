#pragma once
// Room core/problems/files: the problem and profile files and their formats
// (record files and their key, set lists, problem sets, designated
// questions, the profile form, station file names, record texts).
// May include: grades.
//
// The scrambled record container of the problem and profile files: records of
// a 4-byte little-endian length and that many bytes, each byte stored as
// ~(plain ^ key[i % keyLength]); with a key, a last 4-byte record holds the
// 32-bit sum of all plain bytes. An empty key stores everything plain and
// writes no checksum. Files are opened exclusively.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

class RecordFile {
 public:
  static constexpr size_t kMaxRecordBytes = 32768;

  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // With a key the whole file is verified first; a damaged file is closed and refused.
  bool OpenRead(const std::string& path, std::string_view key);
  // The next data record, cut to capacity - 1 bytes (the rest is skipped). The
  // checksum record of a keyed file is never delivered.
  bool ReadRecord(std::string& record, size_t capacity = kMaxRecordBytes + 1);
  void CloseRead();

  bool OpenWrite(const std::string& path, std::string_view key);
  bool WriteRecord(std::string_view bytes);
  // Writes the checksum record (keyed files), flushes to disk and closes; false
  // when anything could not be written.
  bool CloseWrite();

 private:
  struct Reader {
    FILE* file = nullptr;
    std::string key;
    long dataRecords = -1;  // -1: unkeyed, deliver every record
    long delivered = 0;
  };
  struct Writer {
    FILE* file = nullptr;
    std::string key;
    uint32_t sum = 0;
    bool failed = false;
  };

  bool Verify();

  Reader reader_;
  Writer writer_;
};

// Reads every data record of a file; false when it is missing or damaged.
bool ReadRecordFile(const std::string& path, std::string_view key,
                    std::vector<std::string>& records);

// Writes the records completely to tempPath (default: path + ".tmp") and then
// replaces path with it, so that path is always the old or the new file.
bool WriteRecordFileAtomic(const std::string& path, std::string_view key,
                           const std::vector<std::string>& records,
                           const std::string& tempPath = {});

}  // namespace kalvora
