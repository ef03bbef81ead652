#pragma once
// The pending result file through which the result screen hands a new result
// to the student's record book:
//   line 1  name, birth date, school number, school name
//   line 2  日時, 段級, 得点, 合否
//   line 3  "済" (optional, added when the certificate is printed)
#include <optional>
#include <string>
#include <string_view>

#include "core/store/ResultRecord.h"
#include "core/text/DateText.h"

namespace kalvora {

struct CandidateRecord;

namespace store {

inline constexpr size_t kPendingFileMax = 32768;  // read in one piece of at most this

struct PendingResult {
  std::string name;
  std::string birthDate;
  std::string schoolNumber;
  std::string schoolName;
  ResultRecord result;  // 証書 "　" unless the file has a third line

  // Lines 1 and 2, each field cut to the limit the reader enforces, so that a
  // file written here can always be read back.
  static std::string Format(const CandidateRecord& candidate, const FieldList& fields);

  // The nine fields of a whole file; nullopt when a required field is missing
  // or a field is over its limit.
  static std::optional<PendingResult> Parse(std::string_view content);
};

// "S" + body letter + "%04d%02d%02d%02d%02d%02d" + ".dat"; with a suffix
// (for a name already taken) "-" + suffix goes before ".dat".
std::string PendingFileName(const std::string& bodyLetter, const LocalTime& time,
                            const std::string& suffix = {});

}  // namespace store
}  // namespace kalvora
