#pragma once
// A profile (INI) file read the way the original platform's profile reader
// does: section and key names without regard to case, blanks around names and
// values trimmed, one pair of surrounding quotes removed, ';' comment lines.
#include <string>
#include <vector>

namespace kalvora {

class IniFile {
 public:
  // A missing file reads as empty: every key then takes its default.
  static IniFile Load(const std::string& path);
  static IniFile Parse(const std::string& text);

  std::string Get(const std::string& section, const std::string& key,
                  const std::string& defaultValue) const;
  bool Has(const std::string& section, const std::string& key) const;

  // The file's text with one key set: its line is rewritten in place (the
  // first one, as Get reads it), or added at the end of the section, or a new
  // section is appended. Every other line stays as it was; new lines end in CR LF.
  static std::string WithValue(const std::string& text, const std::string& section,
                               const std::string& key, const std::string& value);

 private:
  struct Entry {
    std::string section, key, value;
  };
  const Entry* Find(const std::string& section, const std::string& key) const;
  std::vector<Entry> entries_;
};

}  // namespace kalvora
