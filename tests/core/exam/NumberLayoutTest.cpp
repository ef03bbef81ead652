/*
 * Checks which pictures the layout functions place, and where, for flashed numbers, their bead
 * form and typed answers in the different display modes. Expected lists are compared element by
 * element, so the order of the placements is tested along with their coordinates. Flashed numbers
 * are listed from left to right, answers from the ones digit leftwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/exam/NumberLayout.h"

namespace kalvora {
namespace {

using P = ExamPicture;

// Copies the list into a vector so that it can be compared with the expected one.
std::vector<Placement> Items(const PlacementList& list) {
  return {list.begin(), list.end()};
}

// Splits the magnitude into columns, with the sign left in value alone. Columns the number doesn't
// reach hold kNoDigit. The upper column keeps everything above the tens, so 1234 gives ones 4,
// tens 3 and upper 12, which is no single digit.
FlashedNumber Number(int value, int digits, bool questionHasNegative = false) {
  FlashedNumber n;
  n.value = value;
  int a = value < 0 ? -value : value;
  n.ones = a % 10;
  n.tens = a >= 10 ? a / 10 % 10 : kNoDigit;
  n.upper = a >= 100 ? a / 100 : kNoDigit;
  n.digits = digits;
  n.questionHasNegative = questionHasNegative;
  return n;
}

// The row of digits is centred by the digit count of the grade, not of the number. In mode 0 a
// one-digit row starts at 375 - 75 + 35 = 335 and a two-digit row at 375 - 150 + 35 = 260, with
// further cells every 150. A minus takes the cell to the left of the row, except that three digits
// first move right by 75 to make room. The minus follows the value itself: -7 and -42 get one
// although their question flag is false.
TEST(NumberLayout, FlashedNumbersPerModeAndDigits) {
  struct Case {
    DisplayMode mode;
    FlashedNumber number;
    std::vector<Placement> expected;
  } cases[] = {
      // Mode 0: d 150, e 375, f 35, top 175.
      {DisplayMode::kFull, Number(7, 1), {{FlashDigitPicture(7), 335, 175}}},
      {DisplayMode::kFull,
       Number(-7, 1),
       {{P::kFlashMinus, 185, 175}, {FlashDigitPicture(7), 335, 175}}},
      {DisplayMode::kFull,
       Number(-42, 2),
       {{P::kFlashMinus, 110, 175},
        {FlashDigitPicture(4), 260, 175},
        {FlashDigitPicture(2), 410, 175}}},
      {DisplayMode::kH600,
       Number(305, 3),
       {{FlashDigitPicture(3), 185, 175},
        {FlashDigitPicture(0), 335, 175},
        {FlashDigitPicture(5), 485, 175}}},
      // A positive number of a question that has negatives moves half a cell right.
      {DisplayMode::kH600,
       Number(305, 3, true),
       {{FlashDigitPicture(3), 260, 175},
        {FlashDigitPicture(0), 410, 175},
        {FlashDigitPicture(5), 560, 175}}},
      {DisplayMode::kH600,
       Number(-120, 3, true),
       {{P::kFlashMinus, 110, 175},
        {FlashDigitPicture(1), 260, 175},
        {FlashDigitPicture(2), 410, 175},
        {FlashDigitPicture(0), 560, 175}}},
      // Mode 2: d 195, e 487, f 35, top 222.
      {DisplayMode::kH768, Number(9, 1), {{FlashDigitPicture(9), 425, 222}}},
      // Mode 3: d 240, e 600, f 50, top 312.
      {DisplayMode::kH1024,
       Number(-58, 2),
       {{P::kFlashMinus, 170, 312},
        {FlashDigitPicture(5), 410, 312},
        {FlashDigitPicture(8), 650, 312}}},
      // Columns without a single digit are skipped: 7 in a two-digit grade, 1234 in a three-digit
      // one.
      {DisplayMode::kFull, Number(7, 2), {{FlashDigitPicture(7), 410, 175}}},
      {DisplayMode::kFull,
       Number(1234, 3),
       {{FlashDigitPicture(3), 335, 175}, {FlashDigitPicture(4), 485, 175}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Items(LayoutFlashNumber(c.mode, c.number)), c.expected)
        << "mode " << static_cast<int>(c.mode) << " value " << c.number.value;
  }
}

TEST(NumberLayout, BeadPictureInsteadOfTheFirstNumber) {
  // Mode 0: W 100, X 50, Y 10; cx 350, ty 300 - 260 / 2 = 170.
  FlashedNumber seven = Number(-7, 1);
  seven.asBead = true;
  // Seven is one bead above the beam and two below, and the sign of -7 is not drawn. From the top
  // at 170 the beam lies 50 lower at 220, and the lower beads start 10 below that at 230, 50
  // apart.
  EXPECT_EQ(
      Items(LayoutFlashNumber(DisplayMode::kFull, seven)),
      (std::vector<Placement>{
          {P::kBead, 350, 170}, {P::kBeam, 300, 220}, {P::kBead, 350, 230}, {P::kBead, 350, 280}}));
  // Below five there is no upper bead, but its room stays reserved: the beam is still 80 below the
  // top, 304 + 80 = 384.
  FlashedNumber four = Number(4, 1);
  four.asBead = true;
  // Mode 3: W 160, X 80, Y 16; cx 560, ty 512 - 416 / 2 = 304.
  EXPECT_EQ(Items(LayoutFlashNumber(DisplayMode::kH1024, four)),
            (std::vector<Placement>{{P::kBeam, 480, 384},
                                    {P::kBead, 560, 400},
                                    {P::kBead, 560, 480},
                                    {P::kBead, 560, 560},
                                    {P::kBead, 560, 640}}));
  // Zero leaves just the beam, so the picture is never empty.
  FlashedNumber zero = Number(0, 1);
  zero.asBead = true;
  EXPECT_EQ(Items(LayoutFlashNumber(DisplayMode::kFull, zero)),
            (std::vector<Placement>{{P::kBeam, 300, 220}}));
}

// Three conditions must hold together: the first number, a one-digit grade and a set entryFlag.
// Each negative case below breaks exactly one of them.
TEST(NumberLayout, OnlyTheFirstNumberOfAFlaggedOneDigitGradeIsABead) {
  Question q;
  // Entries count from 1, and the digit columns hold magnitudes, so -3 is stored with ones 3.
  q.values[1] = 7, q.ones[1] = 7, q.tens[1] = kNoDigit, q.upper[1] = kNoDigit;
  q.values[2] = -3, q.ones[2] = 3, q.tens[2] = kNoDigit, q.upper[2] = kNoDigit;
  ExamSpec spec;
  spec.digits = 1;
  spec.entryFlag = 1;
  EXPECT_TRUE(FlashedNumberOf(q, 1, spec, true).asBead);
  FlashedNumber second = FlashedNumberOf(q, 2, spec, true);
  EXPECT_FALSE(second.asBead);
  EXPECT_EQ(second.value, -3);
  EXPECT_TRUE(second.questionHasNegative);
  spec.digits = 2;
  EXPECT_FALSE(FlashedNumberOf(q, 1, spec, false).asBead);
  spec.digits = 1;
  spec.entryFlag = 0;
  EXPECT_FALSE(FlashedNumberOf(q, 1, spec, false).asBead);
}

// Cells are filled from the right, and the minus takes the next free cell. The comma appears from
// four digits on and pushes the higher cells further left. In mode 0 the minus of -120 therefore
// stands at 535 - 80 = 455, while that of -1234 stands at 440 - 80 = 360. The cut to six digits
// keeps the first ones typed and doesn't count the sign. A lone "-" takes the ones cell, and a
// lone "0" is still drawn although leading zeros are dropped.
TEST(NumberLayout, TypedAnswers) {
  // Mode 0: I 80, G 15, L 25, top 235: ones 695, tens 615, hundreds 535,
  // comma 520, thousands 440, ten thousands 360, hundred thousands 280.
  const int top = 235;
  struct Case {
    DisplayMode mode;
    const char* answer;
    std::vector<Placement> expected;
  } cases[] = {
      {DisplayMode::kFull, "", {}},
      {DisplayMode::kFull, "-", {{P::kAnswerMinus, 695, top}}},
      {DisplayMode::kFull, "0", {{AnswerDigitPicture(0), 695, top}}},
      {DisplayMode::kFull, "-5", {{AnswerDigitPicture(5), 695, top}, {P::kAnswerMinus, 615, top}}},
      {DisplayMode::kFull,
       "1234",
       {{AnswerDigitPicture(4), 695, top},
        {AnswerDigitPicture(3), 615, top},
        {AnswerDigitPicture(2), 535, top},
        {P::kAnswerComma, 520, top},
        {AnswerDigitPicture(1), 440, top}}},
      {DisplayMode::kFull,
       "-1234",
       {{AnswerDigitPicture(4), 695, top},
        {AnswerDigitPicture(3), 615, top},
        {AnswerDigitPicture(2), 535, top},
        {P::kAnswerComma, 520, top},
        {AnswerDigitPicture(1), 440, top},
        {P::kAnswerMinus, 360, top}}},
      {DisplayMode::kFull,
       "-120",
       {{AnswerDigitPicture(0), 695, top},
        {AnswerDigitPicture(2), 615, top},
        {AnswerDigitPicture(1), 535, top},
        {P::kAnswerMinus, 455, top}}},
      // Cut to six digits; the minus of a six-digit answer stands at L + 2I + G.
      {DisplayMode::kFull,
       "-1234567",
       {{AnswerDigitPicture(6), 695, top},
        {AnswerDigitPicture(5), 615, top},
        {AnswerDigitPicture(4), 535, top},
        {P::kAnswerComma, 520, top},
        {AnswerDigitPicture(3), 440, top},
        {AnswerDigitPicture(2), 360, top},
        {AnswerDigitPicture(1), 280, top},
        {P::kAnswerMinus, 200, top}}},
      // Reading stops at a later "-"; leading zeros vanish.
      {DisplayMode::kFull,
       "12-",
       {{AnswerDigitPicture(2), 695, top}, {AnswerDigitPicture(1), 615, top}}},
      {DisplayMode::kFull,
       "0012",
       {{AnswerDigitPicture(2), 695, top}, {AnswerDigitPicture(1), 615, top}}},
      // Mode 3: I 128, G 24, L 49, top 407: ones 1121, tens 993, minus of two digits 865.
      {DisplayMode::kH1024,
       "-12",
       {{AnswerDigitPicture(2), 1121, 407},
        {AnswerDigitPicture(1), 993, 407},
        {P::kAnswerMinus, 865, 407}}},
      // Mode 2: I 104, G 20, L 29, top 299: ones 901, comma 29 + 624 + 20 = 673.
      {DisplayMode::kH768,
       "1000",
       {{AnswerDigitPicture(0), 901, 299},
        {AnswerDigitPicture(0), 797, 299},
        {AnswerDigitPicture(0), 693, 299},
        {P::kAnswerComma, 673, 299},
        {AnswerDigitPicture(1), 569, 299}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Items(LayoutAnswer(c.mode, c.answer)), c.expected) << "answer \"" << c.answer << "\"";
  }
}

// The mode 2 text frame is the mode 0 one times 1.3: 100, 180 becomes 130, 234.
TEST(NumberLayout, FramePositionsPerMode) {
  EXPECT_EQ(LayoutConstants(DisplayMode::kFull).textFrame, (Point{100, 180}));
  EXPECT_EQ(LayoutConstants(DisplayMode::kH768).textFrame, (Point{130, 234}));
  EXPECT_EQ(LayoutConstants(DisplayMode::kH1024).answerFrame, (Point{30, 190}));
}

}  // namespace
}  // namespace kalvora
