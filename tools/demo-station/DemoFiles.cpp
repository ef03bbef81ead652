// Copies a tree of UTF-8 text files (LF line ends) into a station folder as
// the station reads them: CP932 with CR LF. A file is rewritten only when its
// content changes, so that a station in use keeps its own edits of other files.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kalvora-demo-files SOURCE-FOLDER STATION-FOLDER\n");
    return 2;
  }
  namespace stdfs = std::filesystem;
  const stdfs::path source = argv[1], station = argv[2];
  int failures = 0;
  for (const auto& entry : stdfs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    stdfs::path target = station / stdfs::relative(entry.path(), source);
    auto text = kalvora::fs::ReadFile(entry.path().string());
    if (!text) continue;
    std::string bytes = ToStationText(*text);
    if (kalvora::fs::ReadFile(target.string()) == bytes) continue;
    kalvora::fs::MakeDirectories(target.parent_path().string());
    if (!kalvora::fs::WriteFileAtomic(target.string(), bytes)) {
      std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
