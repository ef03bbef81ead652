#pragma once
// A designated-question file ("Md%02d%03d.dat" in the folder 指定問題): plain
// text, a title line and then one question per line of TAB-separated numbers
// (negative = subtract). "!" lines are comments.
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

constexpr size_t kDesignatedFileMaxBytes = 32767;
constexpr size_t kDesignatedLineMaxBytes = 255;
constexpr int kMaxDesignatedQuestions = 50;
// Larger numbers could not be flashed and would overflow the sum.
constexpr int kMaxDesignatedMagnitude = 9999999;

struct DesignatedQuestions {
  std::string title;
  std::vector<std::vector<int>> questions;  // up to 50, each up to 30 numbers
};

DesignatedQuestions ParseDesignatedText(std::string_view text);

// Why a question cannot be used for a grade with numberCount numbers; nullptr when it can.
// A question whose count differs would flash other numbers than the sum adds up.
const char* DesignatedQuestionProblem(const std::vector<int>& numbers, int numberCount);

}  // namespace kalvora
