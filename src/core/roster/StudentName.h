#pragma once
// A student name typed by the teacher. The name becomes part of the record
// book's file name and a field of the entry list, so it must be CP932 without
// a loss, within 32 bytes, and free of the field separators and the characters
// a file name cannot hold.
#include <string>
#include <string_view>

namespace kalvora {

enum class NameProblem {
  kNone,
  kEmpty,
  kForbiddenCharacter,    // tab, control character or one of \ / : * ? " < > |
  kNotCp932,              // a character the station's code page has no code for
  kTooLong,               // over 32 bytes (16 full-width characters)
  kSpreadsheetCharacter,  // a half-width , anywhere or = + - @ first (see below)
};

struct StudentNameCheck {
  NameProblem problem = NameProblem::kNone;
  std::string cp932;   // the name's bytes when there is no problem
  char character = 0;  // kSpreadsheetCharacter: the half-width character refused
};

// Teachers open the result lists in a spreadsheet: a half-width comma or
// double quote in a name splits its CSV row, and a name starting with = + - or
// @ runs as a formula. Gives the first such character, or 0 for a sound name.
// Works on UTF-8 and CP932 alike (neither has these bytes inside a character).
char SpreadsheetBreakingCharacter(std::string_view name);

// Checks a name typed on the screen (UTF-8). With cutToLimit a name over 32
// bytes is cut without splitting a character instead of refused.
StudentNameCheck CheckStudentName(const std::string& utf8, bool cutToLimit);

// What the information area says about a refused name (CP932); character
// names the refused one for kSpreadsheetCharacter.
std::string NameProblemText(NameProblem problem, char character = 0);

}  // namespace kalvora
