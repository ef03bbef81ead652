/*
 * Splits a text into records in one forward pass over an offset, then hands them to the keyed
 * record writer.
 */
#include "core/store/DataConversion.h"


#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"

namespace kalvora {
namespace {

bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::vector<std::string> ConversionRecords(std::string_view text) {
  std::vector<std::string> records;
  size_t offset = 0;
  while (offset < text.size()) {
    std::string_view chunk = text.substr(offset, kConversionChunk);
    size_t start = 0;
    while (start < chunk.size() && IsBreak(chunk[start])) ++start;
    // A chunk of nothing but breaks ends the loop only at the end of the text; otherwise they are
    // skipped below.
    if (start == chunk.size() && offset + start >= text.size()) break;  // only breaks left
    if (start > 0) {
      // Read again from the line's first byte, so the whole chunk is for the line.
      offset += start;
      // Without this, CR LF before a 1024-byte line would leave it 1022 bytes of the chunk and cut
      // it.
      continue;
    }
    size_t end = 0;
    while (end < chunk.size() && !IsBreak(chunk[end])) ++end;
    // The chunk starts with a non-break byte here, so no record is empty and the offset always
    // advances.
    records.emplace_back(chunk.substr(0, end));
    offset += end;
  }
  return records;
}

ConversionResult ConvertDataFile(const std::string& configFolder) {
  auto text = fs::ReadFile(fs::Join(configFolder, kConversionSource));
  if (!text) return ConversionResult::kNoSource;
  return WriteRecordFileAtomic(fs::Join(configFolder, kConversionTarget), kFileKey,
                               ConversionRecords(*text))
             ? ConversionResult::kWritten
             : ConversionResult::kWriteFailed;
}

}  // namespace kalvora
