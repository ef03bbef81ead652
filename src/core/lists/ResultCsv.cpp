#include "core/lists/ResultCsv.h"

#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {
constexpr const char* kLineEnd = "\r\n";
}  // namespace

const std::string& ResultCsvHeader() {
  static const std::string kHeader = Utf8ToCp932("番号,名前,誕生日,級／段,得点,合否,証書,日付");
  return kHeader;
}

std::string ResultCsvLine(const ResultListRow& row) {
  std::string line =
      StringPrintf("%d,%s,%s,", row.number, row.name.c_str(), row.birthDate.c_str());
  for (const std::string* field : {&row.line.grade, &row.line.score, &row.line.passMark,
                                   &row.line.certificate, &row.line.dateTime}) {
    line += *field;
    line += ',';
  }
  return line + kLineEnd;
}

std::string ResultCsvBytes(const ResultListDocument& document) {
  std::string bytes = document.schoolName + kLineEnd + document.title + kLineEnd +
                      ResultCsvHeader() + kLineEnd;
  for (const ResultListRow& row : document.rows) bytes += ResultCsvLine(row);
  return bytes;
}

bool WriteResultCsv(const std::string& path, const ResultListDocument& document) {
  return fs::WriteFileAtomic(path, ResultCsvBytes(document));
}

}  // namespace kalvora
