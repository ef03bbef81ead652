#include "core/exam/NumberLayout.h"

#include <cstdlib>
#include <string>

#include "core/text/Tokens.h"

namespace kalvora {
namespace {

constexpr std::array<NumberLayoutConstants, 4> kConstants = {{
    {400, 300, 150, 250, 80, 15, 131, 100, 50, 10, {100, 180}, {15, 100}},
    {400, 300, 150, 250, 80, 15, 131, 100, 50, 10, {100, 180}, {15, 100}},
    {512, 384, 195, 325, 104, 20, 170, 130, 65, 13, {130, 234}, {15, 125}},
    {640, 512, 240, 400, 128, 24, 210, 160, 80, 16, {160, 288}, {30, 190}},
}};

constexpr size_t kAnswerDigits = 6;

bool IsDigit(int column) {
  return column >= 0 && column <= 9;
}

// One rod of the abacus: heaven bead, beam, and the earth beads under it.
void LayoutBead(const NumberLayoutConstants& c, int v, PlacementList& out) {
  const int w = c.beadWidth, x = c.beadHeight, y = c.beamHeight;
  const int cx = c.centreX - w / 2;
  const int ty = c.centreY - (y + 5 * x) / 2;
  if (v >= 5) out.Add(ExamPicture::kBead, cx, ty);
  out.Add(ExamPicture::kBeam, cx - w / 2, ty + x);
  for (int i = 1; i <= v % 5; ++i) out.Add(ExamPicture::kBead, cx, ty + i * x + y);
}

}  // namespace

const NumberLayoutConstants& LayoutConstants(DisplayMode mode) {
  int i = static_cast<int>(mode);
  return kConstants[i >= 0 && i < 4 ? i : 0];
}

FlashedNumber FlashedNumberOf(const Question& question, int k, const ExamSpec& spec,
                              bool questionHasNegative) {
  FlashedNumber n;
  if (k < 1 || k >= kQuestionSlots) return n;
  n.value = question.values[k];
  n.ones = question.ones[k];
  n.tens = question.tens[k];
  n.upper = question.upper[k];
  n.digits = spec.digits;
  n.questionHasNegative = questionHasNegative;
  n.asBead = spec.entryFlag == 1 && spec.digits == 1 && k == 1;
  return n;
}

PlacementList LayoutFlashNumber(DisplayMode mode, const FlashedNumber& n) {
  const NumberLayoutConstants& c = LayoutConstants(mode);
  PlacementList out;
  if (n.asBead) {
    LayoutBead(c, std::abs(n.ones) % 10, out);
    return out;
  }
  const int d = c.flashCell, e = 5 * d / 2;
  const int f = c.centreX - e + 10;
  const int top = c.centreY - c.flashHeight / 2;
  // x of minus, hundreds, tens and ones for the grade's digits.
  int minusX, hundredsX = 0, tensX = 0, onesX;
  if (n.digits <= 1) {
    minusX = f + d;
    onesX = f + 2 * d;
  } else if (n.digits == 2) {
    minusX = f + d / 2;
    tensX = f + 3 * d / 2;
    onesX = f + e;
  } else {
    // A question with a minus anywhere keeps all its numbers half a cell right,
    // so that the digits do not jump between numbers.
    const int left = n.questionHasNegative ? f + d / 2 : f;
    minusX = left;
    hundredsX = left + d;
    tensX = left + 2 * d;
    onesX = left + 3 * d;
  }
  if (n.value < 0) out.Add(ExamPicture::kFlashMinus, minusX, top);
  // Columns that do not hold one digit (a shorter number, or one too long for
  // the grade) are left out.
  if (n.digits >= 3 && IsDigit(n.upper)) out.Add(FlashDigitPicture(n.upper), hundredsX, top);
  if (n.digits >= 2 && IsDigit(n.tens)) out.Add(FlashDigitPicture(n.tens), tensX, top);
  if (IsDigit(n.ones)) out.Add(FlashDigitPicture(n.ones), onesX, top);
  return out;
}

PlacementList LayoutAnswer(DisplayMode mode, std::string_view answer) {
  const NumberLayoutConstants& c = LayoutConstants(mode);
  const int I = c.answerCell, G = c.answerGap;
  const int L = (2 * c.centreX - 9 * I - 30) / 2;
  const int top = c.centreY - c.answerHeight / 2;
  const int onesX = L + 8 * I + 2 * G;
  PlacementList out;
  if (answer.empty()) return out;
  if (answer == "-") {
    out.Add(ExamPicture::kAnswerMinus, onesX, top);
    return out;
  }
  const size_t keep = answer.front() == '-' ? kAnswerDigits + 1 : kAnswerDigits;
  int value = 0;  // nothing readable counts as 0, as the judging reads it
  ParseInt(answer.substr(0, keep), value);
  const int magnitude = std::abs(value);

  // x of each digit from the ones upwards; a comma sits between thousands and hundreds.
  const int digitX[kAnswerDigits] = {onesX,         L + 7 * I + 2 * G, L + 6 * I + 2 * G,
                                     L + 5 * I + G, L + 4 * I + G,     L + 3 * I + G};
  const int minusX[kAnswerDigits] = {L + 7 * I + 2 * G, L + 6 * I + 2 * G, L + 5 * I + 2 * G,
                                     L + 4 * I + G,     L + 3 * I + G,     L + 2 * I + G};
  int shown = 0;
  for (int rest = magnitude; shown < static_cast<int>(kAnswerDigits);) {
    out.Add(AnswerDigitPicture(rest % 10), digitX[shown], top);
    ++shown;
    rest /= 10;
    if (rest == 0) break;
    if (shown == 3) out.Add(ExamPicture::kAnswerComma, L + 6 * I + G, top);
  }
  if (value < 0) out.Add(ExamPicture::kAnswerMinus, minusX[shown - 1], top);
  return out;
}

}  // namespace kalvora
