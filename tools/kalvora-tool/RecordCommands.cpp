// pack, unpack and check: the record container and its text form.
#include <algorithm>

#include "ToolCommands.h"
#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/files/RecordText.h"
#include "core/text/Cp932.h"

namespace kalvora::tool {
namespace {

// Packs text into record files, unpacks them again and verifies their checksum, holding the whole
// content in memory so that the checks come before any output. Pack converts to CP932 when asked,
// splits the text into records, tests their sizes and then writes; Unpack takes the same road
// backwards. KeyFor gives both the key their options call for, while Check reads with kFileKey. A
// failure names the path on err and returns 1.
std::string_view KeyFor(const RecordOptions& options) {
  return options.plain ? std::string_view() : kFileKey;
}

// Why a record file cannot be read, in words a maintainer can act on.
std::string ReadProblem(const std::string& path, const RecordOptions& options) {
  // The cause is worked out after the read has failed: the path first, then the plain form, which
  // has no checksum to blame.
  if (!fs::IsRegularFile(path)) return "no such file";
  if (options.plain) return "cannot be read (in use or not a record file)";
  return "checksum does not match: the file is damaged, not a record file, or was written "
         "with another key";
}

// CP932 text converted from UTF-8, refused when a character has no CP932 form.
bool FromUtf8(const std::string& utf8, std::string& cp932, std::ostream& err,
              const std::string& path) {
  cp932 = Utf8ToCp932(utf8);
  auto marks = [](const std::string& s) { return std::count(s.begin(), s.end(), '?'); };
  // A lost character shows as an extra '?'. A text with one '?' of its own still has one
  // afterwards and passes; with an unstorable character beside it the count is two against one,
  // and it is refused. Counting bytes works because no CP932 trail byte has the value of '?'.
  if (marks(cp932) != marks(utf8)) {
    err << "kalvora-tool: " << path << ": holds characters that code page 932 cannot store\n";
    return false;
  }
  return true;
}

}  // namespace

int Pack(const std::string& textPath, const std::string& recordPath, const RecordOptions& options,
         std::ostream& err) {
  auto text = fs::ReadFile(textPath);
  if (!text) {
    err << "kalvora-tool: " << textPath << ": cannot read the text file\n";
    return 1;
  }
  std::string bytes = *text;
  if (options.utf8 && !FromUtf8(*text, bytes, err, textPath)) return 1;
  auto records = RecordsFromText(bytes);
  // Sizes are tested before the write, so an overlong line leaves an existing record file as it
  // was. A record of exactly kMaxRecordBytes passes.
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].size() > RecordFile::kMaxRecordBytes) {
      err << "kalvora-tool: " << textPath << ": line " << i + 1 << " is longer than "
          << RecordFile::kMaxRecordBytes << " bytes\n";
      return 1;
    }
  }
  if (!WriteRecordFileAtomic(recordPath, KeyFor(options), records)) {
    err << "kalvora-tool: " << recordPath << ": cannot write the record file\n";
    return 1;
  }
  return 0;
}

int Unpack(const std::string& recordPath, const std::string& textPath, const RecordOptions& options,
           std::ostream& out, std::ostream& err) {
  std::vector<std::string> records;
  if (!ReadRecordFile(recordPath, KeyFor(options), records)) {
    err << "kalvora-tool: " << recordPath << ": " << ReadProblem(recordPath, options) << "\n";
    return 1;
  }
  std::string text;
  size_t bad = 0;
  if (!TextFromRecords(records, text, &bad)) {
    err << "kalvora-tool: " << recordPath << ": record " << bad + 1
        << " holds a line break and cannot be written as one line\n";
    return 1;
  }
  if (options.utf8) {
    // Tested before the conversion, so that other bytes end in an error and not in altered text.
    if (!IsValidCp932(text)) {
      err << "kalvora-tool: " << recordPath << ": not CP932 text; unpack it without --utf8\n";
      return 1;
    }
    text = Cp932ToUtf8(text);
  }
  if (textPath.empty() || textPath == "-") {
    out << text;
    return 0;
  }
  if (!fs::WriteFileAtomic(textPath, text)) {
    err << "kalvora-tool: " << textPath << ": cannot write the text file\n";
    return 1;
  }
  return 0;
}

int Check(const std::string& recordPath, std::ostream& out, std::ostream& err) {
  std::vector<std::string> records;
  if (!ReadRecordFile(recordPath, kFileKey, records)) {
    // Default options have plain off, so the message fits the keyed read above.
    err << "kalvora-tool: " << recordPath << ": " << ReadProblem(recordPath, {}) << "\n";
    return 1;
  }
  out << recordPath << ": checksum good, " << records.size() << " records\n";
  return 0;
}

}  // namespace kalvora::tool
