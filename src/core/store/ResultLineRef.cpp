/*
 * Reads a record-book line in place: Of scans it once and notes where up to five fields lie, the
 * accessors return views of the original bytes, and only ToRecord copies them into strings.
 */
#include "core/store/ResultLineRef.h"

#include <string>

#include "core/store/StoreLines.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace kalvora {

ResultLineRef ResultLineRef::Of(std::string_view line) {
  ResultLineRef ref;
  ref.text_ = line.data();
  // What a reader takes of a line: its first bytes, cut between characters.
  size_t length = 0;
  while (length < line.size()) {
    const size_t width = IsCp932LeadByte(static_cast<unsigned char>(line[length])) ? 2 : 1;
    // A two-byte character that would cross the limit or the line's end is left out whole.
    if (length + width > store::kMaxLineText || length + width > line.size()) break;
    length += width;
  }
  const std::string_view taken = line.substr(0, length);
  size_t i = 0;
  for (int field = 0; field < kResultColumnCount; ++field) {
    while (i < taken.size() && IsFieldSeparator(taken[i])) ++i;
    // A run of separators counts as one, so an empty field cannot be seen: the text after the run
    // becomes the next field.
    const size_t start = i;
    while (i < taken.size() && !IsFieldSeparator(taken[i])) ++i;
    if (i == start) break;
    // Places are stored in one byte, which relies on kMaxLineText not exceeding 255.
    ref.start_[field] = static_cast<uint8_t>(start);
    ref.size_[field] = static_cast<uint8_t>(i - start);
  }
  return ref;
}

std::string_view ResultLineRef::Field(int i) const {
  if (size_[i] == 0) return ResultFieldBlank(i);
  return std::string_view(text_ + start_[i], size_[i]);
}

bool ResultLineRef::IsPass() const {
  return passMark() == store_text::kPass;
}

bool ResultLineRef::IsCertificateIssued() const {
  return certificate() == store_text::kIssued;
}

ResultRecord ResultLineRef::ToRecord() const {
  return {std::string(dateTime()), std::string(grade()), std::string(score()),
          std::string(passMark()), std::string(certificate())};
}

}  // namespace kalvora
