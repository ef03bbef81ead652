#pragma once
// The student sitting the exam now: filled by candidate identification, read by
// the exam start, the result screens and certificate printing. CP932 texts;
// the byte limits are those of the record's fields.
#include <string>

namespace kalvora {

struct CandidateRecord {
  static constexpr size_t kSchoolNumberMax = 16;
  static constexpr size_t kSchoolNameMax = 32;
  static constexpr size_t kNameMax = 32;
  static constexpr size_t kBirthDateMax = 10;  // "%4d.%2d.%2d"
  static constexpr size_t kGradeMax = 6;
  static constexpr size_t kIssueDateMax = 10;  // set when a certificate is printed
  static constexpr size_t kMarkMax = 3;

  std::string schoolNumber;
  std::string schoolName;
  std::string name;
  std::string birthDate;
  std::string grade;
  std::string issueDate;
  std::string mark = " ";

  // Cuts every field to its limit without splitting a two-byte character.
  void EnforceLimits();
};

}  // namespace kalvora
