/*
 * Keeps an access code as a salted, iterated hash and checks typed codes against it.
 * MakeAccessCodeRecord builds the text, and ParseRecord takes it apart again, refusing whatever
 * breaks the form. A check hashes the typed text with the salt and iteration count from the record
 * itself, so records made with other counts still work. The settings functions at the end load and
 * store that text.
 */
#include "core/screens/AccessCode.h"

#include <random>
#include <vector>

#include "core/app/SettingsStore.h"
#include "core/screens/Sha256.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

constexpr std::string_view kRecordTag = "P1";
constexpr size_t kSaltBytes = 16;
// An edited file must not make every check take minutes.
constexpr uint32_t kMaxIterations = 1000000;

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // Without the cast, a byte from 0x80 up could be negative and b >> 4 would index outside
    // kDigits.
    auto b = static_cast<unsigned char>(c);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// Only lowercase digits are accepted, matching what ToHex writes; -1 marks anything else.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool FromHex(std::string_view hex, std::string& out) {
  if (hex.empty() || hex.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

struct ParsedRecord {
  uint32_t iterations = 0;
  std::string salt;
  std::string hash;
};

std::vector<std::string_view> SplitAtDollar(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t pos; (pos = text.find('$', start)) != std::string_view::npos; start = pos + 1) {
    parts.push_back(text.substr(start, pos - start));
  }
  // The text after the last '$' is a part too, even when empty, so three separators give exactly
  // the four parts ParseRecord wants.
  parts.push_back(text.substr(start));
  return parts;
}

bool ParseRecord(std::string_view record, ParsedRecord& parsed) {
  std::vector<std::string_view> parts = SplitAtDollar(record);
  if (parts.size() != 4 || parts[0] != kRecordTag) return false;
  int iterations = 0;
  // ParseInt sees only plain digits, at most 7 of them, which fits an int; 7 is also the length of
  // kMaxIterations, 1000000.
  if (parts[1].empty() || parts[1].find_first_not_of("0123456789") != std::string_view::npos ||
      parts[1].size() > 7 || !ParseInt(parts[1], iterations)) {
    return false;
  }
  if (iterations < 1 || static_cast<uint32_t>(iterations) > kMaxIterations) return false;
  parsed.iterations = static_cast<uint32_t>(iterations);
  // The hash length is fixed here because AccessCodeMatches indexes the stored hash by the length
  // of the computed one.
  return FromHex(parts[2], parsed.salt) && FromHex(parts[3], parsed.hash) &&
         parsed.hash.size() == sizeof(Sha256Digest);
}

std::string HashCode(std::string_view code, std::string_view salt, uint32_t iterations) {
  Sha256Digest d = Pbkdf2Sha256(code, salt, iterations);
  return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

}  // namespace

bool IsWellFormedAccessCode(std::string_view code) {
  if (code.size() != kAccessCodeLength) return false;
  for (char c : code) {
    // Bytes from 0x80 up fail either way: as signed char they are below 0x20, as unsigned above
    // 0x7e.
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

std::string MakeAccessCodeRecord(std::string_view code, std::string_view salt,
                                 uint32_t iterations) {
  return std::string(kRecordTag) + "$" + std::to_string(iterations) + "$" + ToHex(salt) + "$" +
         ToHex(HashCode(code, salt, iterations));
}

std::string MakeAccessCodeRecord(std::string_view code) {
  std::random_device device;
  std::string salt;
  while (salt.size() < kSaltBytes) salt.push_back(static_cast<char>(device() & 0xff));
  // With 16 salt bytes and 10000 iterations the record takes 9 + 32 + 1 + 64 = 106 characters,
  // which the settings text must hold.
  return MakeAccessCodeRecord(code, salt);
}

bool IsAccessCodeRecord(std::string_view record) {
  ParsedRecord parsed;
  return ParseRecord(record, parsed);
}

bool AccessCodeMatches(std::string_view record, std::string_view typed) {
  ParsedRecord parsed;
  if (!ParseRecord(record, parsed)) return false;
  std::string hash = HashCode(typed, parsed.salt, parsed.iterations);
  unsigned char difference = 0;
  // Differences are gathered over all bytes with no early exit, and the form of the typed text is
  // tested only after hashing.
  for (size_t i = 0; i < hash.size(); ++i) difference |= hash[i] ^ parsed.hash[i];
  return difference == 0 && IsWellFormedAccessCode(typed);
}

bool CheckAccessCode(SettingsStore& settings, std::string_view typed) {
  std::string record;
  if (settings.Get(kSettingsSection, kAccessCodeKey, record) != 0) {
    ChangeAccessCode(settings, kDefaultAccessCode);
    // The record is read back because its salt is random and known only from the stored text.
    settings.Get(kSettingsSection, kAccessCodeKey, record);
  }
  return AccessCodeMatches(record, typed);
}

bool UsesNewStationCode(const SettingsStore& settings) {
  std::string record;
  // A missing record answers true before any hashing. Unlike CheckAccessCode, this stores nothing.
  return settings.Get(kSettingsSection, kAccessCodeKey, record) != 0 ||
         AccessCodeMatches(record, kDefaultAccessCode);
}

bool ChangeAccessCode(SettingsStore& settings, std::string_view code) {
  if (!IsWellFormedAccessCode(code)) return false;
  std::string record = MakeAccessCodeRecord(code);
  settings.Set(kSettingsSection, kAccessCodeKey, record);
  std::string stored;
  // Set's outcome is judged by reading back: a cut or missing text differs from the record and
  // gives false.
  return settings.Get(kSettingsSection, kAccessCodeKey, stored) == 0 && stored == record;
}

}  // namespace kalvora
