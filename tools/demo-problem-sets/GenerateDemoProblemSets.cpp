// Installs the demo station's problem sets from their UTF-8 sources: a source
// named "<file>.records.txt" becomes the record file <file> (one record per
// line, as kalvora-tool packs it); any other source is station text (CP932
// with CR LF). The folder layout of the sources is the station's.
#include <filesystem>
#include <iostream>
#include <string>

#include "ToolCommands.h"
#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"

namespace {

constexpr std::string_view kRecordSuffix = ".records.txt";

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string StationText(const std::string& utf8) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return kalvora::Utf8ToCp932(crlf);
}

bool Install(const std::filesystem::path& source, std::filesystem::path target) {
  namespace fs = kalvora::fs;
  fs::MakeDirectories(target.parent_path().string());
  std::string name = target.filename().string();
  if (EndsWith(name, kRecordSuffix)) {
    target.replace_filename(name.substr(0, name.size() - kRecordSuffix.size()));
    return kalvora::tool::Pack(source.string(), target.string(), {.utf8 = true}, std::cerr) == 0;
  }
  auto text = fs::ReadFile(source.string());
  if (text && fs::WriteFileAtomic(target.string(), StationText(*text))) return true;
  std::cerr << "kalvora-demo-problem-sets: cannot write " << target.string() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kalvora-demo-problem-sets SOURCE-FOLDER STATION-FOLDER\n";
    return 2;
  }
  namespace stdfs = std::filesystem;
  const stdfs::path source = argv[1], station = argv[2];
  int failures = 0;
  std::error_code ec;
  for (const auto& entry : stdfs::recursive_directory_iterator(source, ec)) {
    if (!entry.is_regular_file()) continue;
    if (!Install(entry.path(), station / stdfs::relative(entry.path(), source))) ++failures;
  }
  if (ec) {
    std::cerr << "kalvora-demo-problem-sets: " << source.string() << ": " << ec.message() << "\n";
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
