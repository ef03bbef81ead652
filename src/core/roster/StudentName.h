#pragma once
// A student name typed by the teacher. The name becomes part of the record
// book's file name and a field of the entry list, so it must be CP932 without
// a loss, within 32 bytes, and free of the field separators and the characters
// a file name cannot hold.
#include <string>

namespace kalvora {

enum class NameProblem {
  kNone,
  kEmpty,
  kForbiddenCharacter,  // tab, control character or one of \ / : * ? " < > |
  kNotCp932,            // a character the station's code page has no code for
  kTooLong,             // over 32 bytes (16 full-width characters)
};

struct StudentNameCheck {
  NameProblem problem = NameProblem::kNone;
  std::string cp932;  // the name's bytes when there is no problem
};

// Checks a name typed on the screen (UTF-8). With cutToLimit a name over 32
// bytes is cut without splitting a character instead of refused.
StudentNameCheck CheckStudentName(const std::string& utf8, bool cutToLimit);

// What the information area says about a refused name (CP932).
std::string NameProblemText(NameProblem problem);

}  // namespace kalvora
