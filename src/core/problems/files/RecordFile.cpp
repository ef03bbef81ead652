/*
 * Reads and writes length-prefixed records, scrambled and closed by a checksum when a key is
 * given. A keyed read goes over the file twice: Verify checks everything and counts the data
 * records, then ReadRecord delivers them from the start. Writing adds up the plain bytes as
 * records pass and stores the sum in CloseWrite, so a keyed file is complete only after that call.
 * Reader and writer state are separate, and each side handles one file at a time.
 */
#include "core/problems/files/RecordFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>

#include "core/platform/FileSystem.h"

namespace kalvora {
namespace {

constexpr size_t kLengthBytes = 4;
constexpr uint32_t kChecksumRecordLength = 4;
constexpr size_t kVerifyChunk = 4096;
// Far above any problem or profile file; a larger one is not of this format.
constexpr uint64_t kMaxFileBytes = 64u << 20;

// Scrambling is its own inverse: ~(b ^ k) read back gives b again. Key
// positions count from the start of each record (offset = position of bytes[0]).
void Scramble(char* bytes, size_t length, std::string_view key, size_t offset = 0) {
  if (key.empty()) return;
  for (size_t i = 0; i < length; ++i) {
    unsigned char k = static_cast<unsigned char>(key[(offset + i) % key.size()]);
    // With b = 0x41 and k = 0x0F the stored byte is ~0x4E = 0xB1; the same step on 0xB1 gives
    // ~0xBE = 0x41 again.
    bytes[i] = static_cast<char>(~(static_cast<unsigned char>(bytes[i]) ^ k));
  }
}

uint32_t SumOf(const char* bytes, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; ++i) sum += static_cast<unsigned char>(bytes[i]);
  return sum;
}

std::array<char, 4> LittleEndian(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

uint32_t FromLittleEndian(const unsigned char* b) {
  // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 would
  // not fit a signed int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// Opens with an exclusive lock, as the station's files were opened without sharing.
FILE* OpenExclusive(const std::string& path, bool forWriting) {
  if (forWriting && fs::faults::FailStep()) return nullptr;
  // Opened without O_TRUNC on purpose: the file is emptied only once the lock is held, so a file
  // that another holder has locked keeps its content.
  int fd = forWriting ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)
                      : fs::OpenRegularFile(path, kMaxFileBytes);
  if (fd < 0) return nullptr;
  // LOCK_NB makes a held lock fail at once instead of waiting. The lock lasts until the descriptor
  // is closed.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (forWriting && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return nullptr;
  }
  FILE* f = ::fdopen(fd, forWriting ? "wb" : "rb");
  // On success the stream owns fd and fclose closes it; only on failure must it be closed here.
  if (!f) ::close(fd);
  return f;
}

// Reads a record header; 0 = clean end of file, -1 = damaged, 1 = got a length.
int ReadLength(FILE* f, uint32_t& length) {
  unsigned char raw[kLengthBytes];
  size_t got = std::fread(raw, 1, kLengthBytes, f);
  if (got == 0) return 0;
  if (got != kLengthBytes) return -1;
  length = FromLittleEndian(raw);
  return 1;
}

}  // namespace

RecordFile::~RecordFile() {
  CloseRead();
  // The result is lost here, so a writer that needs to know whether the file is complete has to
  // call CloseWrite itself.
  if (writer_.file) CloseWrite();
}

bool RecordFile::OpenRead(const std::string& path, std::string_view key) {
  if (reader_.file) return false;
  reader_ = Reader{};
  reader_.file = OpenExclusive(path, false);
  if (!reader_.file) return false;
  // Must be set before Verify, which unscrambles with it.
  reader_.key = std::string(key);
  if (!key.empty() && !Verify()) {
    CloseRead();
    return false;
  }
  return true;
}

// Reads every record once, unscrambling and summing all plain bytes. The file is
// good when its last record is the 4-byte sum of the bytes before it.
bool RecordFile::Verify() {
  FILE* f = reader_.file;
  uint32_t sum = 0, length = 0, lastLength = 0;
  long records = 0;
  unsigned char last[kChecksumRecordLength] = {};
  char chunk[kVerifyChunk];
  int status;
  while ((status = ReadLength(f, length)) == 1) {
    uint32_t left = length;
    size_t offset = 0;
    while (left > 0) {
      // Reading in chunks keeps memory fixed whatever length a damaged header claims; a length
      // beyond the end of the file shows up as a short read.
      size_t want = left < kVerifyChunk ? left : kVerifyChunk;
      if (std::fread(chunk, 1, want, f) != want) return false;
      // The offset carries the key position across chunks. With a 10-byte key the second chunk
      // starts at offset 4096, which is key[6].
      Scramble(chunk, want, reader_.key, offset);
      sum += SumOf(chunk, want);
      // Any 4-byte record might be the checksum, as the end is not known yet. Later ones overwrite
      // earlier ones, so last is right if the final record has 4 bytes.
      if (length == kChecksumRecordLength) std::copy(chunk, chunk + want, last);
      offset += want;
      left -= static_cast<uint32_t>(want);
    }
    lastLength = length;
    ++records;
  }
  if (status < 0 || records == 0 || lastLength != kChecksumRecordLength) return false;
  // The loop also added the checksum record's own bytes. For one record \"AB\" the data sum is 65
  // + 66 = 131, stored as 83 00 00 00 in hex; sum is then 262, and taking off 131 leaves 131,
  // which matches.
  sum -= SumOf(reinterpret_cast<const char*>(last), kChecksumRecordLength);
  if (sum != FromLittleEndian(last)) return false;
  reader_.dataRecords = records - 1;
  return std::fseek(f, 0, SEEK_SET) == 0;
}

bool RecordFile::ReadRecord(std::string& record, size_t capacity) {
  if (!reader_.file || capacity == 0) return false;
  if (reader_.dataRecords >= 0 && reader_.delivered >= reader_.dataRecords) return false;
  uint32_t length = 0;
  if (ReadLength(reader_.file, length) != 1) return false;
  // A 10-byte record with capacity 5 keeps 4 bytes and skips 6, which leaves the stream at the
  // next header. Capacity 0 was refused above because capacity - 1 would wrap around.
  size_t keep = length < capacity - 1 ? length : capacity - 1;
  record.assign(keep, '\0');
  if (keep > 0 && std::fread(record.data(), 1, keep, reader_.file) != keep) return false;
  if (length > keep && std::fseek(reader_.file, static_cast<long>(length - keep), SEEK_CUR) != 0) {
    return false;
  }
  Scramble(record.data(), keep, reader_.key);
  ++reader_.delivered;
  return true;
}

void RecordFile::CloseRead() {
  if (reader_.file) std::fclose(reader_.file);
  reader_ = Reader{};
}

bool RecordFile::OpenWrite(const std::string& path, std::string_view key) {
  if (writer_.file) return false;
  writer_ = Writer{};
  writer_.file = OpenExclusive(path, true);
  if (!writer_.file) return false;
  writer_.key = std::string(key);
  return true;
}

bool RecordFile::WriteRecord(std::string_view bytes) {
  // The limit equals what ReadRecord returns uncut by default.
  if (!writer_.file || bytes.size() > kMaxRecordBytes) return false;
  // Scrambling works on a copy, so the caller's bytes stay plain and the sum below is taken over
  // them.
  std::string stored(bytes);
  Scramble(stored.data(), stored.size(), writer_.key);
  auto header = LittleEndian(static_cast<uint32_t>(stored.size()));
  bool ok = !fs::faults::FailStep() && std::fwrite(header.data(), 1, header.size(), writer_.file) == header.size() &&
            std::fwrite(stored.data(), 1, stored.size(), writer_.file) == stored.size();
  if (!ok) writer_.failed = true;
  writer_.sum += SumOf(bytes.data(), bytes.size());
  return ok;
}

bool RecordFile::CloseWrite() {
  if (!writer_.file) return false;
  bool ok = !writer_.failed;
  if (!writer_.key.empty()) {
    auto checksum = LittleEndian(writer_.sum);
    Scramble(checksum.data(), checksum.size(), writer_.key);
    auto header = LittleEndian(kChecksumRecordLength);
    ok = ok && std::fwrite(header.data(), 1, header.size(), writer_.file) == header.size() &&
         std::fwrite(checksum.data(), 1, checksum.size(), writer_.file) == checksum.size();
  }
  // The order matters: fflush hands the buffered bytes to the system, and only then can fsync put
  // them on disk. With ok on the right, an earlier failure does not skip the flush or the close.
  ok = std::fflush(writer_.file) == 0 && ok;
  ok = !fs::faults::FailStep() && ::fsync(fileno(writer_.file)) == 0 && ok;
  ok = std::fclose(writer_.file) == 0 && ok;
  writer_ = Writer{};
  return ok;
}

bool ReadRecordFile(const std::string& path, std::string_view key,
                    std::vector<std::string>& records) {
  RecordFile file;
  if (!file.OpenRead(path, key)) return false;
  // Cleared only after a successful open, so a refused file leaves the caller's records as they
  // were.
  records.clear();
  std::string record;
  while (file.ReadRecord(record)) records.push_back(record);
  return true;
}

bool WriteRecordFileAtomic(const std::string& path, std::string_view key,
                           const std::vector<std::string>& records, const std::string& tempPath) {
  const std::string temp = tempPath.empty() ? path + ".tmp" : tempPath;
  RecordFile file;
  // The temporary file is not removed here, because the open also fails when another writer holds
  // it locked.
  if (!file.OpenWrite(temp, key)) return false;
  bool ok = true;
  // The first failure stops further writes. An oversized record does not mark the writer as
  // failed, so ok has to carry that refusal to the check below.
  for (const auto& record : records) ok = ok && file.WriteRecord(record);
  // Closed before the replacement, so that path only ever receives a file whose checksum and flush
  // have succeeded.
  ok = file.CloseWrite() && ok;
  if (!ok || !fs::ReplaceFile(temp, path)) {
    fs::RemoveFile(temp);
    return false;
  }
  return true;
}

}  // namespace kalvora
