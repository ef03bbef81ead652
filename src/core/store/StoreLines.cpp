/*
 * Cuts file content into lines and lines into fields, and builds both again for writing. Reading
 * goes from SplitFileLines to LineFields, writing from FieldValue through JoinLine to
 * WithLineAppended. JoinLine neither cuts nor cleans its fields, so separators and lengths must be
 * settled in FieldValue first.
 */
#include "core/store/StoreLines.h"

#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace kalvora::store {

std::vector<std::string_view> SplitFileLines(std::string_view content) {
  std::vector<std::string_view> lines;
  size_t offset = 0;
  while (offset < content.size()) {
    size_t end = content.find(kLineEnd, offset);
    if (end == std::string_view::npos) {
      lines.push_back(content.substr(offset));
      break;
    }
    lines.push_back(content.substr(offset, end - offset));
    // The 2 is the length of kLineEnd. An empty line keeps its place: "a\r\n\r\nb" gives "a", ""
    // and "b".
    offset = end + 2;
  }
  return lines;
}

std::vector<std::string> LineFields(std::string_view line) {
  return SplitTokens(TruncateCp932(line, kMaxLineText));
}

std::string FieldValue(std::string_view value, size_t limit, const char* blank) {
  std::string text = TruncateCp932(value, limit);
  for (char& c : text) {
    if (IsFieldSeparator(c)) c = ' ';
  }
  return text.empty() ? std::string(blank) : text;
}

std::string JoinLine(std::initializer_list<std::string_view> fields) {
  std::string line;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) line += '\t';
    line += field;
    first = false;
  }
  return line + kLineEnd;
}

std::string WithLineAppended(std::string content, std::string_view line) {
  if (!content.empty() && !content.ends_with(kLineEnd)) content += kLineEnd;
  content.append(line);
  return content;
}

int CompareStamp(std::string_view line, std::string_view stamp) {
  return line.substr(0, kStampBytes).compare(stamp.substr(0, kStampBytes));
}

}  // namespace kalvora::store
