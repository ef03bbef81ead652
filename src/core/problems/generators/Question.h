#pragma once
// One question as the engine copies it: four arrays of 31 values. Index 0 of
// `values` holds the sum; indexes 1..numberCount hold the numbers in flashing
// order (negative = subtract) and their digit columns.
#include <array>

#include "core/problems/grades/ExamSpec.h"

namespace kalvora {

constexpr int kNoDigit = -9999;  // column value where a number has no such digit
constexpr int kQuestionSlots = kMaxNumbersPerQuestion + 1;

struct Question {
  std::array<int, kQuestionSlots> values{};
  std::array<int, kQuestionSlots> ones{};
  std::array<int, kQuestionSlots> tens{};   // kNoDigit below 10
  std::array<int, kQuestionSlots> upper{};  // |n| / 100, kNoDigit below 100

  int sum() const { return values[0]; }
};

}  // namespace kalvora
