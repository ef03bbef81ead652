#include "core/roster/StudentName.h"

#include <cstring>

#include "core/store/RosterEntry.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// Judged on the characters, not the bytes: the second byte of a two-byte
// character may be 0x5C or 0x7C.
bool HasForbiddenCharacter(const std::string& utf8) {
  for (unsigned char c : utf8) {
    if (c < 0x20 || c == 0x7F) return true;
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they skip this test. A zero
    // byte, which strchr would find as the list's terminator, was already caught above.
    if (c < 0x80 && std::strchr("\\/:*?\"<>|", static_cast<char>(c)) != nullptr) return true;
  }
  return false;
}

// The full-width character a teacher can type instead.
const char* FullWidthOf(char c) {
  switch (c) {
    case ',':
      return "，";
    case '"':
      return "＂";
    case '=':
      return "＝";
    case '+':
      return "＋";
    case '-':
      return "－";
    case '@':
      return "＠";
    default:
      return "";
  }
}

}  // namespace

char SpreadsheetBreakingCharacter(std::string_view name) {
  if (!name.empty() && name.front() != '\0' && std::strchr("=+-@", name.front()) != nullptr)
    return name.front();
  for (char c : name) {
    if (c == ',' || c == '"') return c;
  }
  return 0;
}

StudentNameCheck CheckStudentName(const std::string& utf8, bool cutToLimit) {
  StudentNameCheck check;
  if (utf8.empty()) {
    check.problem = NameProblem::kEmpty;
    return check;
  }
  if (HasForbiddenCharacter(utf8)) {
    check.problem = NameProblem::kForbiddenCharacter;
    return check;
  }
  if (const char c = SpreadsheetBreakingCharacter(utf8)) {
    check.problem = NameProblem::kSpreadsheetCharacter;
    check.character = c;
    return check;
  }
  std::string cp932;
  if (!Utf8ToCp932Exactly(utf8, cp932)) {
    check.problem = NameProblem::kNotCp932;
    return check;
  }
  if (cp932.size() > RosterEntry::kNameMax) {
    if (!cutToLimit) {
      check.problem = NameProblem::kTooLong;
      return check;
    }
    cp932 = TruncateCp932(cp932, RosterEntry::kNameMax);
  }
  check.cp932 = std::move(cp932);
  return check;
}

std::string NameProblemText(NameProblem problem, char character) {
  switch (problem) {
    case NameProblem::kEmpty:
      return Utf8ToCp932("氏名に入力がありません！\n\n氏名を入力して下さい。");
    case NameProblem::kForbiddenCharacter:
      return Utf8ToCp932(
          "氏名にTab・改行や \\ / : * ? \" < > | の文字は使えません！\n\n"
          "氏名を直して下さい。");
    case NameProblem::kNotCp932:
      return Utf8ToCp932(
          "氏名に記録できない文字が含まれています！\n\n"
          "別の文字(常用の漢字・かな)で入力して下さい。");
    case NameProblem::kTooLong:
      return Utf8ToCp932("氏名が長すぎます！\n\n全角16文字(半角32文字)以内で入力して下さい。");
    case NameProblem::kSpreadsheetCharacter: {
      const std::string c(1, character);
      const std::string where = character == ',' || character == '"' ? "氏名に" : "氏名の最初に";
      return Utf8ToCp932(where + "半角の「" + c + "」は使えません！\n\n全角の「" +
                         FullWidthOf(character) + "」などに直して下さい。");
    }
    case NameProblem::kNone:
      break;
  }
  return std::string();
}

}  // namespace kalvora
