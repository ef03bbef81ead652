/*
 * Turns the text of a designated-question file into a title and lists of numbers, cutting
 * oversized input instead of rejecting it. Parsing does not know the grade, so each question still
 * has to go through DesignatedQuestionProblem with the grade's number count.
 */
#include "core/problems/files/DesignatedQuestions.h"

#include <cstdlib>

#include "core/problems/grades/ExamSpec.h"
#include "core/text/Tokens.h"

namespace kalvora {

DesignatedQuestions ParseDesignatedText(std::string_view text) {
  DesignatedQuestions result;
  text = text.substr(0, kDesignatedFileMaxBytes);
  bool haveTitle = false;
  for (auto line : SplitLines(text)) {
    if (line.size() > kDesignatedLineMaxBytes) line.resize(kDesignatedLineMaxBytes);
    if (line[0] == '!') continue;
    if (!haveTitle) {
      result.title = line;
      haveTitle = true;
      continue;
    }
    std::vector<int> numbers;
    for (const auto& token : SplitTokens(line)) {
      if (static_cast<int>(numbers.size()) == kMaxNumbersPerQuestion) break;
      int value = 0;
      // A token that is no number still takes its place as 0, so the count of numbers stays that
      // of the line: 5, x, -3 becomes 5, 0, -3.
      if (!ParseInt(token, value)) value = 0;
      numbers.push_back(value);
    }
    result.questions.push_back(std::move(numbers));
    if (static_cast<int>(result.questions.size()) == kMaxDesignatedQuestions) break;
  }
  return result;
}

const char* DesignatedQuestionProblem(const std::vector<int>& numbers, int numberCount) {
  if (static_cast<int>(numbers.size()) != numberCount) return "count of numbers differs";
  for (int n : numbers) {
    // Comparing with both bounds avoids negating n, which would overflow for the smallest int.
    if (n > kMaxDesignatedMagnitude || n < -kMaxDesignatedMagnitude) return "number too large";
  }
  return nullptr;
}

}  // namespace kalvora
