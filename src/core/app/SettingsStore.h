#pragma once
// The station's own settings in "Registration.dat": key/value tokens held as
// text, stored scrambled byte by byte. Return values follow the store's
// convention: 0 success, 1 failure.
#include <string>

namespace kalvora {

inline constexpr const char* kSettingsSection = "Orlavex";

class SettingsStore {
 public:
  static constexpr size_t kCapacity = 4096;  // bytes including the terminating zero

  // 0 loaded (or an empty file created); 1 already loaded, or neither readable nor creatable.
  int Load(const std::string& fileName);
  // 0 found; 1 not found (value set to empty).
  int Get(const std::string& section, const std::string& key, std::string& value) const;
  // 0 always; a change that would overflow the capacity is not made.
  int Set(const std::string& section, const std::string& key, const std::string& value);
  // 0 nothing to do or written; 1 the file cannot be written.
  int Save();

  const std::string& text() const { return current_; }

  // True when the file was there but could not be read as settings: not a
  // regular file, unreadable, empty, as long as the capacity or longer, or
  // holding something other than "Section-Key" / value pairs. Only its
  // well-formed pairs are kept; the defaults stand in for the rest.
  bool damaged() const { return damaged_; }

  // The file's byte substitution, exposed for the station's own tools.
  static std::string Scramble(const std::string& plain);
  static std::string Unscramble(const std::string& stored);

 private:
  bool loaded_ = false;
  bool damaged_ = false;
  std::string fileName_;
  std::string loadedText_;
  std::string current_;
};

}  // namespace kalvora
