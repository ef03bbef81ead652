#pragma once
// Conversion between the station's Shift-JIS (code page 932) text and UTF-8.
// Text inside the station stays CP932 bytes; convert only at the edges.
#include <string>
#include <string_view>

namespace kalvora {

// Bytes that cannot be converted become '?' so that a name is never lost entirely.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// The CP932 bytes of a UTF-8 text, or false when a character has no CP932 code
// (a name must never be stored with "?" in place of a character).
bool Utf8ToCp932Exactly(std::string_view utf8, std::string& cp932);

// Whether two CP932 texts are the same characters. CP932 gives some characters
// two codes (NEC and IBM rows, e.g. ED40 and FA5C); both spell the same name
// and lead to the same record-book file, so they are one student.
bool SameCp932Text(std::string_view a, std::string_view b);
// One spelling for all codes of the same characters (the one a round trip
// through Unicode gives), for keys that compare as SameCp932Text does.
std::string CanonicalCp932(std::string_view text);

// True when every byte sequence is valid CP932.
bool IsValidCp932(std::string_view text);

// True when byte b starts a two-byte CP932 character.
constexpr bool IsCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The longest prefix of at most maxBytes bytes that does not split a two-byte character.
std::string TruncateCp932(std::string_view text, size_t maxBytes);

}  // namespace kalvora
