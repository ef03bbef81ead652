/*
 * Parses profile text into a flat list of section, key and value entries in file order, and looks
 * keys up by a linear search. Writing does not go through that list: SetIniValue edits the text
 * itself, line by line, so comments, junk lines and line ends survive. Both sides recognise
 * headers and compare names by the same rules, so a value that was set is found again by the
 * reader.
 */
#include "core/app/IniFile.h"

#include <strings.h>

#include "core/platform/FileSystem.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

constexpr size_t kIniReadLimit = 65536;
constexpr size_t kValueLimit = 255;  // the profile reader's buffer

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Both ends must carry the same quote character; a lone or mismatched quote stays part of the
// value.
std::string Unquote(const std::string& s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// The sizes are compared first because strncasecmp looks at a.size() characters at most, and
// "System" would otherwise match "System2".
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

IniFile IniFile::Load(const std::string& path) {
  auto text = fs::ReadFile(path, kIniReadLimit);
  return text ? Parse(*text) : IniFile{};
}

IniFile IniFile::Parse(const std::string& text) {
  IniFile ini;
  std::string section;
  bool inSection = false;
  for (const auto& raw : SplitLines(text)) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    size_t close = line.find(']');
    if (line[0] == '[' && close != std::string::npos) {
      section = Trim(line.substr(1, close - 1));
      inSection = true;
      continue;
    }
    // A header without its bracket is a junk line like any other: skipped,
    // the section in force stays.
    size_t eq = line.find('=');
    if (!inSection || eq == std::string::npos) continue;  // junk lines are skipped
    std::string key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    // Trimming comes before unquoting, so blanks inside the quotes survive. The length limit
    // applies to the text without its quotes.
    std::string value = Unquote(Trim(line.substr(eq + 1))).substr(0, kValueLimit);
    ini.entries_.push_back({section, key, value});
  }
  return ini;
}

// The first match wins, so of duplicate keys, even in a section that appears twice, the earlier
// one counts.
const IniFile::Entry* IniFile::Find(const std::string& section, const std::string& key) const {
  for (const auto& e : entries_) {
    if (SameName(e.section, section) && SameName(e.key, key)) return &e;
  }
  return nullptr;
}

std::string IniFile::Get(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const {
  // A key present with an empty value returns that empty value, not the default.
  const Entry* e = Find(section, key);
  return e ? e->value : defaultValue;
}

bool IniFile::Has(const std::string& section, const std::string& key) const {
  return Find(section, key) != nullptr;
}

std::string SetIniValue(const std::string& text, const std::string& section,
                        const std::string& key, const std::string& value) {
  const std::string line = key + "=" + value + "\r\n";
  std::string out;
  bool inSection = false, done = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The piece includes its line end, so untouched lines are copied byte for byte.
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string raw = text.substr(pos, end - pos);
    pos = end;
    std::string trimmed = Trim(raw.substr(0, raw.find_last_not_of("\r\n") + 1));
    size_t close = trimmed.find(']');
    if (!trimmed.empty() && trimmed[0] == '[' && close != std::string::npos) {
      // The next header closes the section, so the new line goes in just before it, after any
      // blank lines there. The done flag keeps a later section of the same name from receiving the
      // key again.
      if (inSection && !done) {
        out += line;  // end of the section without the key
        done = true;
      }
      inSection = SameName(Trim(trimmed.substr(1, close - 1)), section);
    } else if (inSection && !done) {
      size_t eq = trimmed.find('=');
      if (eq != std::string::npos && SameName(Trim(trimmed.substr(0, eq)), key)) {
        out += line;
        done = true;
        continue;
      }
    }
    out += raw;
  }
  if (!done) {
    // Without this line end the added text would run on from an unfinished last line.
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    // When the text ends inside the wanted section, its header is already there and the key line
    // alone is added.
    if (!inSection) out += "[" + section + "]\r\n";
    out += line;
  }
  return out;
}

bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) {
  auto text = fs::ReadFile(path);  // whole: the rest of the file must survive
  return fs::WriteFileAtomic(path, SetIniValue(text.value_or(std::string()), section, key, value));
}

}  // namespace kalvora
