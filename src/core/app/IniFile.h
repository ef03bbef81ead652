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

 private:
  struct Entry {
    std::string section, key, value;
  };
  const Entry* Find(const std::string& section, const std::string& key) const;
  std::vector<Entry> entries_;
};

// The text with one key set, as the platform's profile writer does: the value of
// the section's first line for that key is replaced, or a line is added at the
// end of the section, or the section is added at the end. Other lines stay as they are.
std::string SetIniValue(const std::string& text, const std::string& section,
                        const std::string& key, const std::string& value);
// Sets the key in the file (created when missing) and replaces the file whole.
bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value);

}  // namespace kalvora
