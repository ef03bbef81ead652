/*
 * Converts text to records and back. The LF of a plain line is dropped while a CR LF stays in the
 * record, so the writer can tell from the record's own end which line end to put back.
 */
#include "core/problems/files/RecordText.h"

namespace kalvora {

std::vector<std::string> RecordsFromText(std::string_view text) {
  std::vector<std::string> records;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      records.emplace_back(text.substr(start));
      break;
    }
    // An empty first line has lf at 0, and lf > start keeps lf - 1 from wrapping around.
    bool crlf = lf > start && text[lf - 1] == '\r';
    records.emplace_back(text.substr(start, crlf ? lf + 1 - start : lf - start));
    start = lf + 1;
  }
  return records;
}

bool TextFromRecords(const std::vector<std::string>& records, std::string& text,
                     size_t* badRecord) {
  text.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    std::string_view r = records[i];
    bool crlf = r.size() >= 2 && r.substr(r.size() - 2) == "\r\n";
    std::string_view body = crlf ? r.substr(0, r.size() - 2) : r;
    // The LF added below would turn a final bare CR into CR LF, so "A\r" would read back as
    // "A\r\n".
    if (body.find('\n') != std::string_view::npos || (!body.empty() && body.back() == '\r')) {
      if (badRecord) *badRecord = i;
      return false;
    }
    text.append(body);
    text.append(crlf ? "\r\n" : "\n");
  }
  return true;
}

}  // namespace kalvora
