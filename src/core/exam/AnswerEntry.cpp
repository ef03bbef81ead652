/*
 * Builds the typed answer key by key and compares it with the sum as a number, so "007" matches 7.
 * Edit does not look at inputLocked; the caller has to check it first.
 */
#include "core/exam/AnswerEntry.h"

namespace kalvora {

std::optional<int> ReadAnswer(const std::string& text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  // A digit must follow the optional minus. Reading then stops at the first other character, so
  // "12-3" gives 12.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  long value = 0;
  // The text holds at most 7 characters, so this cannot overflow.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

bool AnswerMatches(const std::string& text, int sum) {
  std::optional<int> value = ReadAnswer(text);
  return value && *value == sum;
}

void AnswerEntry::Reset() {
  text_.clear();
  phaseBegun = false;
  inputLocked = true;
  showFlashTime = false;
}

void AnswerEntry::Edit(const ExamKey& key) {
  switch (key.kind) {
    case ExamKey::kBackspace:
      if (!text_.empty()) text_.pop_back();
      break;
    case ExamKey::kDelete:
      text_.clear();
      break;
    case ExamKey::kDigit:
      if (key.digit >= 0 && key.digit <= 9) Append(static_cast<char>('0' + key.digit));
      break;
    case ExamKey::kMinus:
      Append('-');
      break;
    default:
      return;
  }
  // Reached even when the text did not change, such as Backspace on an empty answer.
  phaseBegun = true;
}

void AnswerEntry::Append(char c) {
  const bool leadingMinus = text_.empty() ? c == '-' : text_[0] == '-';
  // A minus typed first raises the limit before it is stored, so "-123456" fits while "123456" is
  // already full.
  if (text_.size() < kAnswerMaxChars + (leadingMinus ? 1 : 0)) text_ += c;
}

}  // namespace kalvora
