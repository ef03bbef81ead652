#pragma once
// The keys the exam run reacts to; the frame maps its keyboard events to these.
namespace kalvora {

struct ExamKey {
  enum Kind { kBackspace, kDelete, kDigit, kMinus, kEnter, kF5, kF6, kEscape };
  Kind kind = kEnter;
  int digit = 0;  // 0..9 for kDigit

  static ExamKey Digit(int d) { return {kDigit, d}; }
  bool operator==(const ExamKey&) const = default;
};

}  // namespace kalvora
