/*
 * Builds the lists of placed, coloured CP932 texts that the engine draws with its frame pictures.
 * LengthErrorTexts and LateErrorTexts supply only wording and a number; ErrorTexts turns either
 * into the same screen layout, while AnswerStatusTexts makes the status line by itself. Every
 * string passes through Text, which converts it and picks its position from the per-mode tables.
 * Nothing is kept between calls, but the order inside a list matters, because some entries share a
 * position.
 */
#include "core/exam/ExamFrameTexts.h"

#include <array>
#include <string>

#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

using PerMode = std::array<int, 4>;

// A mode outside 0..3 takes column 0, so it still gets a usable position instead of reading past
// the table.
int At(const PerMode& values, DisplayMode mode) {
  const int i = static_cast<int>(mode);
  return values[i >= 0 && i < 4 ? i : 0];
}

// Positions inside "TextFrame絵.png".
constexpr PerMode kTitleX = {10, 10, 13, 16};
constexpr PerMode kTitleY = {40, 40, 52, 64};
constexpr PerMode kSubTitleY = {80, 80, 104, 128};
constexpr PerMode kLineX = {120, 120, 156, 192};
constexpr PerMode kLine1Y = {30, 30, 39, 48};
// In the error screen's tables the last two columns are the first times 1.3 and 1.6, rounded up:
// 65 gives 84.5, so 85, and 104.
constexpr PerMode kLine2Y = {65, 65, 85, 104};
constexpr PerMode kLine3Y = {90, 90, 117, 144};
constexpr PerMode kLastLineY = {135, 135, 176, 216};

// Position of the status line inside "TextFrameKeyIn答.png".
constexpr PerMode kStatusX = {250, 250, 325, 400};
constexpr PerMode kStatusY = {70, 70, 92, 112};

// Every text of this file is written in UTF-8 and converted here, once.
FrameText Text(const std::string& utf8, DisplayMode mode, const PerMode& x, const PerMode& y,
               Rgb colour, Rgb background) {
  return {Utf8ToCp932(utf8), At(x, mode), At(y, mode), colour, background, true};
}

struct ErrorLines {
  const char* title;
  std::string line1;
  std::string line2;
  std::string line3;  // empty: none
};

std::vector<FrameText> ErrorTexts(DisplayMode mode, const ErrorLines& lines) {
  std::vector<FrameText> texts = {
      Text(lines.title, mode, kTitleX, kTitleY, kRed, kWhite),
      Text("設定変更必要", mode, kTitleX, kSubTitleY, kRed, kWhite),
      Text(lines.line1, mode, kLineX, kLine1Y, kBlack, kWhite),
      Text(lines.line2, mode, kLineX, kLine2Y, kBlack, kWhite),
  };
  if (!lines.line3.empty())
    texts.push_back(Text(lines.line3, mode, kLineX, kLine3Y, kBlack, kWhite));
  texts.push_back(Text("  設定変更して再度実行して下さい。     　設定画面へ", mode, kLineX,
                       kLastLineY, kBlack, kWhite));
  // "Esc：" in blue lands in the gap of the sentence above; drawn without its
  // background so that the sentence stays visible.
  std::string escGap = "  ";
  // The 16 wide spaces match the 16 wide characters of the sentence up to its full stop, after the
  // same two narrow spaces. Rewording the sentence means changing this count too.
  for (int i = 0; i < 16; ++i) escGap += "　";
  FrameText esc = Text(escGap + "Esc：", mode, kLineX, kLastLineY, kBlue, kWhite);
  esc.opaque = false;
  // Last, because the sentence is opaque and would cover it.
  texts.push_back(esc);
  return texts;
}

}  // namespace

std::vector<FrameText> LengthErrorTexts(DisplayMode mode, uint32_t measuredMs) {
  return ErrorTexts(
      mode, {"　性能不足　", "性能不足が発生しました。",
             StringPrintf("%4u msで PCの性能が設定に追いつかなくなりました。", measuredMs), ""});
}

std::vector<FrameText> LateErrorTexts(DisplayMode mode, unsigned lateNumber) {
  return ErrorTexts(
      mode, {" エラー発生", "エラーが発生しました。",
             StringPrintf("%4u 口目で PCの性能が設定に追いつかなくなりました。", lateNumber),
             "  時間設定を長くするか、口数設定を少なくして下さい。"});
}

std::vector<FrameText> AnswerStatusTexts(DisplayMode mode, int remainingSeconds,
                                         std::optional<uint32_t> flashMs) {
  std::vector<FrameText> texts = {
      Text(std::string(57, ' '), mode, kStatusX, kStatusY, kWhite, kBlack)};
  if (flashMs) {
    // The milliseconds need their zero padding: 4005 ms reads 4.005, not 4.5.
    texts.push_back(Text(StringPrintf(" 時間計測（フラッシュ開始～終了）%3u.%03u秒 ",
                                      *flashMs / 1000, *flashMs % 1000),
                         mode, kStatusX, kStatusY, kLightRed, kBlack));
  } else {
    texts.push_back(Text(StringPrintf("             制限時間　  %3d 秒 ", remainingSeconds), mode,
                         kStatusX, kStatusY, kWhite, kBlack));
  }
  return texts;
}

}  // namespace kalvora
