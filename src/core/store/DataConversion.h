#pragma once
// The start-up data conversion (command line "CNVFILE"): the text file
// SKMNFORM3.TXT of the configuration folder becomes the record file
// SKMNFORM3.DAT, one record per line.
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

inline constexpr const char* kConversionSource = "SKMNFORM3.TXT";
inline constexpr const char* kConversionTarget = "SKMNFORM3.DAT";
inline constexpr size_t kConversionChunk = 1024;

// The records of a text: each line's bytes without its break (CR, LF or CR LF),
// read in chunks of 1024 bytes that always start at a line's first byte, so a
// line of up to 1024 bytes is one record wherever it lies and a longer one is
// cut into 1024-byte records. Empty lines give none.
std::vector<std::string> ConversionRecords(std::string_view text);

enum class ConversionResult { kNoSource, kWritten, kWriteFailed };

// Converts the configuration folder's source into its target (keyed record
// file, written whole and then renamed). Without a source nothing is written.
ConversionResult ConvertDataFile(const std::string& configFolder);

}  // namespace kalvora
