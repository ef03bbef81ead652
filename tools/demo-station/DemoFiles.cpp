// Writes the demo station's hand-written files into a station folder as the
// station reads them. Text files (UTF-8, LF) become CP932 with CR LF; the file
// "settings.txt" (KEY<TAB>VALUE lines) becomes the scrambled settings store.
// A file is written only when it is missing or its source is newer, so that a
// station in use keeps the changes it made itself.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/SettingsStore.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace {

namespace stdfs = std::filesystem;

std::string ToStationText(const std::string& utf8) {
  std::string crlf;
  crlf.reserve(utf8.size() + utf8.size() / 16);
  for (char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return kalvora::Utf8ToCp932(crlf);
}

std::string ToSettingsStore(const std::string& utf8) {
  kalvora::SettingsStore store;
  for (const auto& line : kalvora::SplitLines(utf8)) {
    size_t tab = line.find('\t');
    if (line[0] == '#' || tab == std::string::npos) continue;
    store.Set(kalvora::kSettingsSection, line.substr(0, tab),
              kalvora::Utf8ToCp932(line.substr(tab + 1)));
  }
  return kalvora::SettingsStore::Scramble(store.text());
}

bool UpToDate(const stdfs::path& source, const stdfs::path& target) {
  std::error_code ec;
  auto t = stdfs::last_write_time(target, ec);
  return !ec && t >= stdfs::last_write_time(source, ec);
}

bool WriteOne(const stdfs::path& source, const stdfs::path& target, bool settings) {
  if (UpToDate(source, target)) return true;
  auto text = kalvora::fs::ReadFile(source.string());
  if (!text) return false;
  kalvora::fs::MakeDirectories(target.parent_path().string());
  return kalvora::fs::WriteFileAtomic(target.string(),
                                      settings ? ToSettingsStore(*text) : ToStationText(*text));
}

}  // namespace

int main(int argc, char** argv) {
  // --skip NAME leaves out one file (a path relative to the source folder).
  std::vector<stdfs::path> skipped;
  for (int i = 3; i + 1 < argc && std::string(argv[i]) == "--skip"; i += 2) skipped.push_back(argv[i + 1]);
  if (argc < 3 || argc != 3 + 2 * static_cast<int>(skipped.size())) {
    std::fprintf(stderr, "usage: kalvora-demo-files SOURCE-FOLDER STATION-FOLDER [--skip NAME]...\n");
    return 2;
  }
  const stdfs::path source = argv[1], station = argv[2];
  int failures = 0;
  for (const auto& entry : stdfs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    stdfs::path relative = stdfs::relative(entry.path(), source);
    if (std::find(skipped.begin(), skipped.end(), relative) != skipped.end()) continue;
    bool settings = relative == "settings.txt";
    stdfs::path target = station / (settings ? stdfs::path(kalvora::paths::kSettingsFile) : relative);
    if (!WriteOne(entry.path(), target, settings)) {
      std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
