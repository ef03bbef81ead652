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

std::string Unquote(const std::string& s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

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
    std::string value = Unquote(Trim(line.substr(eq + 1))).substr(0, kValueLimit);
    ini.entries_.push_back({section, key, value});
  }
  return ini;
}

const IniFile::Entry* IniFile::Find(const std::string& section, const std::string& key) const {
  for (const auto& e : entries_) {
    if (SameName(e.section, section) && SameName(e.key, key)) return &e;
  }
  return nullptr;
}

std::string IniFile::Get(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const {
  const Entry* e = Find(section, key);
  return e ? e->value : defaultValue;
}

bool IniFile::Has(const std::string& section, const std::string& key) const {
  return Find(section, key) != nullptr;
}

std::string IniFile::WithValue(const std::string& text, const std::string& section,
                               const std::string& key, const std::string& value) {
  const std::string newLine = key + "=" + value + "\r\n";
  // Walk the lines keeping their own ends, as Parse reads them.
  std::string out;
  bool inSection = false, done = false;
  size_t sectionEnd = std::string::npos;  // where a line for the section can be added
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    size_t next = end;
    if (end == std::string::npos) {
      end = next = text.size();
    } else {
      if (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ++next;
      ++next;
    }
    std::string line = Trim(text.substr(pos, end - pos));
    size_t close = line.find(']');
    if (!line.empty() && line[0] == '[' && close != std::string::npos) {
      inSection = SameName(Trim(line.substr(1, close - 1)), section);
    } else if (inSection && !done && !line.empty() && line[0] != ';') {
      size_t eq = line.find('=');
      if (eq != std::string::npos && SameName(Trim(line.substr(0, eq)), key)) {
        out += newLine;
        done = true;
        pos = next;
        continue;
      }
    }
    std::string raw = text.substr(pos, next - pos);
    if (next == text.size() && end == next && !raw.empty()) raw += "\r\n";  // last line without its end
    out += raw;
    if (inSection && !line.empty()) sectionEnd = out.size();
    pos = next;
  }
  if (done) return out;
  if (sectionEnd != std::string::npos) return out.insert(sectionEnd, newLine);
  return out + "[" + section + "]\r\n" + newLine;
}

}  // namespace kalvora
