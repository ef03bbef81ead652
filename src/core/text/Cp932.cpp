/*
 * Converts text between CP932 and UTF-8 with iconv, and compares and cuts CP932 text by character.
 * Both directions and the validity check run through Convert, which goes on past bad bytes and
 * reports them only through its ok flag. Comparison takes the round trip through Unicode only when
 * a byte of a two-code row turns up.
 */
#include "core/text/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace kalvora {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string Convert(const char* to, const char* from, std::string_view in, bool* ok) {
  if (ok) *ok = true;
  // ASCII is the same bytes in both; most texts of a list are dates and numbers.
  if (IsAscii(in)) return std::string(in);
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (ok) *ok = false;
    return std::string(in);
  }
  std::string out;
  out.resize(in.size() * 4 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      // Resizing may move the buffer, so dst is kept as an offset and rebuilt. iconv has already
      // moved src past what it converted, so the loop resumes there.
      size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // Invalid or truncated sequence: replace one byte and go on.
    if (ok) *ok = false;
    if (dstLeft == 0) {
      size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    *dst++ = '?';
    --dstLeft;
    ++src;
    --srcLeft;
    // Puts the descriptor back into its initial state, so that the next byte starts a new
    // character.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(dst - out.data());
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, nullptr);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, nullptr);
}

bool Utf8ToCp932Exactly(std::string_view utf8, std::string& cp932) {
  bool ok = true;
  std::string out = Convert("CP932", "UTF-8", utf8, &ok);
  // Assigned only on success, so the caller's text stays as it was when a character has no code.
  if (ok) cp932 = std::move(out);
  return ok;
}

namespace {

// Lead bytes of the rows that hold characters with a second code.
bool HasTwoCodeRow(std::string_view text) {
  // Trail bytes are tested as well, so true means only that such a character may be there.
  for (char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0x87:
      case 0xED:
      case 0xEE:
      case 0xFA:
      case 0xFB:
      case 0xFC:
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

bool SameCp932Text(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Both codes of a character take two bytes, so texts of different length cannot match.
  if (a.size() != b.size() || (!HasTwoCodeRow(a) && !HasTwoCodeRow(b))) return false;
  return CanonicalCp932(a) == CanonicalCp932(b);
}

std::string CanonicalCp932(std::string_view text) {
  if (!HasTwoCodeRow(text)) return std::string(text);
  // Through Unicode both codes of a character come back as one.
  return Utf8ToCp932(Cp932ToUtf8(text));
}

bool IsValidCp932(std::string_view text) {
  bool ok = true;
  Convert("UTF-8", "CP932", text, &ok);
  return ok;
}

std::string TruncateCp932(std::string_view text, size_t maxBytes) {
  size_t i = 0;
  while (i < text.size()) {
    size_t width = IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    // With maxBytes 3 and two two-byte characters, i stops at 2. The second test drops a lead byte
    // left alone at the end.
    if (i + width > maxBytes || i + width > text.size()) break;
    i += width;
  }
  return std::string(text.substr(0, i));
}

}  // namespace kalvora
