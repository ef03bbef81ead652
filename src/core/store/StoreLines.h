#pragma once
// Line and field conventions shared by every store file: fields separated by
// TAB, lines ended by CR LF, at most 250 bytes a line, no empty field written.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::store {

inline constexpr size_t kMaxLineBytes = 250;               // CR LF included
inline constexpr size_t kMaxLineText = kMaxLineBytes - 2;  // what a reader takes of a line
inline constexpr size_t kStampBytes = 16;                  // "%4d.%2d.%2d %2d:%2d"
inline constexpr const char* kLineEnd = "\r\n";

// The lines of a file, each ending at CR LF; a last line without CR LF counts too.
// The views point into content.
std::vector<std::string_view> SplitFileLines(std::string_view content);

// The fields of a line as readers take them: its first kMaxLineText bytes,
// split at runs of TAB, CR and LF. A longer line keeps its place but loses its tail.
std::vector<std::string> LineFields(std::string_view line);

// A value made fit to be written as one field: TAB, CR and LF become blanks,
// it is cut to limit bytes without splitting a character, and an empty value
// becomes `blank`.
std::string FieldValue(std::string_view value, size_t limit, const char* blank);

// Fields joined by TAB, ended by CR LF.
std::string JoinLine(std::initializer_list<std::string_view> fields);

// The content with a line (CR LF included) added at its end; a last line that
// lacks its CR LF gets one first, so that the two never run together.
std::string WithLineAppended(std::string content, std::string_view line);

// Byte-wise (unsigned) comparison of a line's first 16 bytes with a time stamp;
// equal-width stamps padded with blanks compare in time order.
int CompareStamp(std::string_view line, std::string_view stamp);

}  // namespace kalvora::store
