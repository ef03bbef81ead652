/*
 * Turns one exam result into the line shown on screen and into the labelled fields for the store.
 */
#include "core/screens/ResultOutcome.h"

#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {

std::string ResultOutcomeLine(const std::string& grade, int score, bool passed) {
  // The format is converted before the grade goes in, because the grade is already CP932 and must
  // not be converted again.
  const std::string format = Utf8ToCp932(passed ? "%s  %d点　合格" : "%s  %d点　不合格");
  return StringPrintf(format.c_str(), grade.c_str(), score);
}

FieldList ResultScreenFields(const LocalTime& now, const std::string& grade, int score,
                             bool passed) {
  FieldList fields;
  fields.Set(store_text::kDateTime,
             FormatStamp(now.year, now.month, now.day, now.hour, now.minute));
  fields.Set(store_text::kGrade, grade);
  fields.Set(store_text::kScore, std::to_string(score));
  // A fail is stored as a full-width blank, so the field is present either way.
  fields.Set(store_text::kPassMark, passed ? store_text::kPass : store_text::kFullWidthBlank);
  return fields;
}

}  // namespace kalvora
