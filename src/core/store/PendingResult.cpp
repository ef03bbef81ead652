/*
 * Writes and reads the text of one pending result and builds its file name. Format puts four
 * candidate fields on the first line and four result fields on the second; Parse takes the tokens
 * by position, so both must keep the order of kLimits.
 */
#include "core/store/PendingResult.h"

#include <array>
#include <vector>

#include "core/app/CandidateRecord.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreLines.h"
#include "core/store/StoreTexts.h"
#include "core/text/Tokens.h"

namespace kalvora::store {
namespace {

namespace text = store_text;

// Byte limits of the fields in file order; the ninth (証書) is optional.
constexpr std::array<size_t, 9> kLimits = {
    CandidateRecord::kNameMax,         CandidateRecord::kBirthDateMax,
    CandidateRecord::kSchoolNumberMax, CandidateRecord::kSchoolNameMax,
    ResultRecord::kDateTimeMax,        ResultRecord::kGradeMax,
    ResultRecord::kScoreMax,           ResultRecord::kPassMarkMax,
    ResultRecord::kCertificateMax};
constexpr size_t kRequiredFields = 8;

std::string Item(const FieldList& fields, const char* label, size_t limit) {
  const std::string* value = fields.Find(label);
  // A label that is missing is handled like an empty value, so the later fields keep their places.
  return FieldValue(value ? *value : std::string(), limit, text::kBlank);
}

std::string Cut(const std::string& value, size_t limit) {
  return FieldValue(value, limit, text::kBlank);
}

}  // namespace

std::string PendingResult::Format(const CandidateRecord& c, const FieldList& fields) {
  return JoinLine({Cut(c.name, kLimits[0]), Cut(c.birthDate, kLimits[1]),
                   Cut(c.schoolNumber, kLimits[2]), Cut(c.schoolName, kLimits[3])}) +
         JoinLine({Item(fields, text::kDateTime, kLimits[4]),
                   Item(fields, text::kGrade, kLimits[5]), Item(fields, text::kScore, kLimits[6]),
                   Item(fields, text::kPassMark, kLimits[7])});
}

std::optional<PendingResult> PendingResult::Parse(std::string_view content) {
  std::vector<std::string> f = SplitTokens(content.substr(0, kPendingFileMax));
  if (f.size() < kRequiredFields) return std::nullopt;
  // Stops at the shorter of the two, so the ninth limit counts only when a ninth token exists. An
  // overlong field refuses the whole content, where Format would have cut it.
  for (size_t i = 0; i < kLimits.size() && i < f.size(); ++i) {
    if (f[i].size() > kLimits[i]) return std::nullopt;
  }
  PendingResult p;
  p.name = f[0];
  p.birthDate = f[1];
  p.schoolNumber = f[2];
  p.schoolName = f[3];
  // With just the eight required fields, the certificate becomes a full-width blank.
  p.result = {f[4], f[5], f[6], f[7], f.size() > 8 ? f[8] : std::string(text::kFullWidthBlank)};
  return p;
}

std::string PendingFileName(const std::string& bodyLetter, const LocalTime& time,
                            const std::string& suffix) {
  // A suffix of 1a2b3c4d adds -1a2b3c4d before the extension; an empty one adds no hyphen either.
  return store_files::kPendingPrefix + bodyLetter + FormatFileStamp(time) +
         (suffix.empty() ? std::string() : "-" + suffix) + store_files::kDatExtension;
}

}  // namespace kalvora::store
