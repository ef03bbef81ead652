#pragma once
// The typed answer of one question and the flags that say when it may change.
#include <optional>
#include <string>

#include "core/exam/ExamKey.h"

namespace kalvora {

// At most 6 characters, or 7 with a leading "-".
inline constexpr size_t kAnswerMaxChars = 6;

// The answer read as a signed decimal number up to the first character that
// does not fit; nothing when it does not begin with a number ("", "-", "--1").
std::optional<int> ReadAnswer(const std::string& text);
bool AnswerMatches(const std::string& text, int sum);

class AnswerEntry {
 public:
  void Reset();
  // Backspace, Delete, a digit or minus; other keys are not edits.
  void Edit(const ExamKey& key);

  const std::string& text() const { return text_; }
  void ClearText() { text_.clear(); }

  bool phaseBegun = false;     // the answer cue has been given
  bool inputLocked = true;     // from question start until the answer phase
  bool showFlashTime = false;  // F5: the flash length replaces the time-limit line

 private:
  void Append(char c);

  std::string text_;
};

}  // namespace kalvora
