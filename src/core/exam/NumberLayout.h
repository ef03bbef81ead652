#pragma once
// Where the pictures of a flashed number and of the typed answer go, in
// play-area pixels; the caller adds the play-area offset.
#include <array>
#include <string_view>

#include "core/app/DisplayGeometry.h"
#include "core/exam/ExamPicture.h"
#include "core/problems/generators/Question.h"
#include "core/problems/grades/ExamSpec.h"

namespace kalvora {

// Layout constants of one display mode.
struct NumberLayoutConstants {
  int centreX, centreY;
  int flashCell, flashHeight;  // step between flashed digits, their height
  int answerCell, answerGap, answerHeight;
  int beadWidth, beadHeight, beamHeight;
  Point textFrame, answerFrame;  // where the two frame pictures are drawn
};

const NumberLayoutConstants& LayoutConstants(DisplayMode mode);

struct Placement {
  ExamPicture picture;
  int x = 0;
  int y = 0;
  bool operator==(const Placement&) const = default;
};

// At most eight pictures make one number (six digits, comma and minus), so the
// list lives on the stack: drawing a flashed number allocates nothing.
class PlacementList {
 public:
  static constexpr int kCapacity = 8;
  void Add(ExamPicture picture, int x, int y) {
    if (count_ < kCapacity) items_[count_++] = {picture, x, y};
  }
  const Placement* begin() const { return items_.data(); }
  const Placement* end() const { return items_.data() + count_; }
  int size() const { return count_; }
  const Placement& operator[](int i) const { return items_[i]; }

 private:
  std::array<Placement, kCapacity> items_{};
  int count_ = 0;
};

// One flashed number as the engine knows it.
struct FlashedNumber {
  int value = 0;
  int ones = 0;
  int tens = kNoDigit;
  int upper = kNoDigit;  // hundreds and above
  int digits = 1;        // the grade's digits per number
  bool questionHasNegative = false;
  bool asBead = false;  // shown as one abacus rod instead of digits
};

// Number k (1-based) of the question; the first number of a one-digit grade
// whose entry flag is 1 is shown as a bead picture.
FlashedNumber FlashedNumberOf(const Question& question, int k, const ExamSpec& spec,
                              bool questionHasNegative);

PlacementList LayoutFlashNumber(DisplayMode mode, const FlashedNumber& number);

// The typed answer, right-aligned on a fixed ones position.
PlacementList LayoutAnswer(DisplayMode mode, std::string_view answer);

}  // namespace kalvora
