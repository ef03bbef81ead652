#include "core/app/SettingsStore.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/platform/FileSystem.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

// A fixed bijection on bytes: multiply by an odd constant, then rotate. It maps
// 0 to 0, so the only byte that cannot be stored is the zero that ends a text.
struct Substitution {
  std::array<uint8_t, 256> forward{};
  std::array<uint8_t, 256> inverse{};
  Substitution() {
    for (int b = 0; b < 256; ++b) {
      uint8_t m = static_cast<uint8_t>(b * 167);
      uint8_t r = static_cast<uint8_t>((m << 3) | (m >> 5));
      forward[b] = r;
      inverse[r] = static_cast<uint8_t>(b);
    }
  }
};

const Substitution& Table() {
  static const Substitution table;
  return table;
}

std::string Map(const std::string& in, const std::array<uint8_t, 256>& map) {
  std::string out(in.size(), '\0');
  for (size_t i = 0; i < in.size(); ++i)
    out[i] = static_cast<char>(map[static_cast<uint8_t>(in[i])]);
  return out;
}

std::string KeyToken(const std::string& section, const std::string& key) {
  return section + "-" + key;
}

// The token that starts at or after position `from`, and where it ends.
bool NextToken(const std::string& text, size_t& pos, std::string& token) {
  while (pos < text.size() && IsFieldSeparator(text[pos])) ++pos;
  size_t start = pos;
  while (pos < text.size() && !IsFieldSeparator(text[pos])) ++pos;
  if (pos == start) return false;
  token = text.substr(start, pos - start);
  return true;
}

// Drops a pair cut off by the capacity, so that a longer file never yields a
// half value.
std::string CutToCapacity(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::string cut = text.substr(0, maxBytes);
  size_t lastBreak = cut.find_last_of("\r\n");
  return lastBreak == std::string::npos ? std::string() : cut.substr(0, lastBreak + 1);
}

// A key token as this store writes it: printable ASCII, a section and a key
// joined by a hyphen.
bool WellFormedKey(const std::string& token) {
  for (char c : token) {
    if (c < 0x21 || c > 0x7E) return false;
  }
  const size_t hyphen = token.find('-');
  return hyphen != std::string::npos && hyphen > 0 && hyphen + 1 < token.size();
}

// The text rebuilt from its well-formed pairs only; `changed` tells whether
// anything was dropped.
std::string WellFormedPairs(const std::string& text, bool& changed) {
  std::vector<std::string> tokens = SplitTokens(text);
  std::string kept;
  changed = tokens.size() % 2 != 0;
  for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
    if (!WellFormedKey(tokens[i])) {
      changed = true;
      continue;
    }
    kept += tokens[i] + "\t" + tokens[i + 1] + "\r\n";
  }
  return kept;
}

}  // namespace

std::string SettingsStore::Scramble(const std::string& plain) {
  return Map(plain, Table().forward);
}

std::string SettingsStore::Unscramble(const std::string& stored) {
  return Map(stored, Table().inverse);
}

int SettingsStore::Load(const std::string& fileName) {
  if (loaded_) return 1;
  loaded_ = true;
  fileName_ = fileName;
  auto raw = fs::ReadFile(fileName, kCapacity);
  if (!raw) {
    if (fs::Exists(fileName)) {
      damaged_ = true;  // a folder, a device or an unreadable file in its place
      return 1;
    }
    return fs::WriteFileAtomic(fileName, "") ? 0 : 1;
  }
  // The store always writes its keys, within the capacity and without a zero.
  bool longer = raw->size() >= kCapacity;
  damaged_ = raw->empty() || longer;
  size_t zero = raw->find('\0');
  if (zero != std::string::npos) {
    raw->resize(zero);
    longer = false;
    damaged_ = true;
  }
  std::string text = Unscramble(*raw);
  if (longer) text = CutToCapacity(text, kCapacity - 1);
  bool malformed = false;
  std::string pairs = WellFormedPairs(text, malformed);
  if (malformed) {
    text = pairs;
    damaged_ = true;
  }
  loadedText_ = current_ = text;
  return 0;
}

int SettingsStore::Get(const std::string& section, const std::string& key,
                       std::string& value) const {
  value.clear();
  size_t at = current_.find(KeyToken(section, key));
  if (at == std::string::npos) return 1;
  std::string keyToken, valueToken;
  if (!NextToken(current_, at, keyToken) || !NextToken(current_, at, valueToken)) return 1;
  value = valueToken;
  return 0;
}

int SettingsStore::Set(const std::string& section, const std::string& key,
                       const std::string& value) {
  // An empty value or one with a separator would break the token pairs.
  if (value.empty() || value.find_first_of("\t\r\n") != std::string::npos) return 0;
  const std::string keyToken = KeyToken(section, key);
  std::string old;
  if (Get(section, key, old) == 0 && old == value) return 0;

  // Every pair comes out in the one-line form; a key left without a value at
  // the end is dropped unless it is the key being set.
  auto tokens = SplitTokens(current_);
  std::string rebuilt;
  bool matched = false;
  for (size_t i = 0; i < tokens.size(); i += 2) {
    bool matching = tokens[i] == keyToken;
    if (i + 1 == tokens.size() && !matching) break;
    matched = matched || matching;
    rebuilt += tokens[i] + "\t" + (matching ? value : tokens[i + 1]) + "\r\n";
  }
  if (!matched) rebuilt += keyToken + "\t" + value + "\r\n";
  if (rebuilt.size() > kCapacity - 1) return 0;
  current_ = rebuilt;
  return 0;
}

int SettingsStore::Save() {
  if (current_ == loadedText_) return 0;
  return fs::WriteFileAtomic(fileName_, Scramble(current_)) ? 0 : 1;
}

}  // namespace kalvora
