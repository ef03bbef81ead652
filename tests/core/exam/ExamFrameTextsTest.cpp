/*
 * Checks the wording, position, colour and opacity of the two error screens and the answer status
 * line against literal values. The builders return CP932 text, so most wording is converted to
 * UTF-8 before it is compared. Order counts too: texts that share a position are meant to lie over
 * each other, and the expectations address them by index.
 */
#include <gtest/gtest.h>

#include "core/exam/ExamFrameTexts.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

std::string Utf8(const FrameText& t) {
  return Cp932ToUtf8(t.text);
}

TEST(ExamFrameTexts, LateErrorScreenInModeZero) {
  std::vector<FrameText> t = LateErrorTexts(DisplayMode::kFull, 4);
  ASSERT_EQ(t.size(), 7u);
  struct Line {
    const char* text;
    int x, y;
    Rgb colour;
  };
  // The count 4 is padded to four columns. The last two entries share 120, 135: the blue one
  // starts with blanks so that its Esc falls into the gap in the black sentence, and it has to
  // come second.
  const Line expected[] = {
      {" エラー発生", 10, 40, kRed},
      {"設定変更必要", 10, 80, kRed},
      {"エラーが発生しました。", 120, 30, kBlack},
      {"   4 口目で PCの性能が設定に追いつかなくなりました。", 120, 65, kBlack},
      {"  時間設定を長くするか、口数設定を少なくして下さい。", 120, 90, kBlack},
      {"  設定変更して再度実行して下さい。     　設定画面へ", 120, 135, kBlack},
      {"  　　　　　　　　　　　　　　　　Esc：", 120, 135, kBlue},
  };
  for (size_t i = 0; i < t.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Utf8(t[i]), expected[i].text);
    EXPECT_EQ(t[i].x, expected[i].x);
    EXPECT_EQ(t[i].y, expected[i].y);
    EXPECT_EQ(t[i].colour, expected[i].colour);
    EXPECT_EQ(t[i].background, kWhite);
    EXPECT_EQ(t[i].opaque, i != 6) << "only the blue Esc line leaves the sentence visible";
  }
  EXPECT_TRUE(IsValidCp932(t[3].text));
}

TEST(ExamFrameTexts, LengthErrorScreenPerDisplayMode) {
  struct Mode {
    DisplayMode mode;
    int titleX, titleY, subY, lineX, line1Y, line2Y, lastY;
  };
  // The larger modes fit the first row times 1.3 and 1.6 with halves rounded up: 65 * 1.3 = 84.5
  // gives 85, and 135 * 1.3 = 175.5 gives 176.
  const Mode modes[] = {
      {DisplayMode::kFull, 10, 40, 80, 120, 30, 65, 135},
      {DisplayMode::kH600, 10, 40, 80, 120, 30, 65, 135},
      {DisplayMode::kH768, 13, 52, 104, 156, 39, 85, 176},
      {DisplayMode::kH1024, 16, 64, 128, 192, 48, 104, 216},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(static_cast<int>(m.mode));
    std::vector<FrameText> t = LengthErrorTexts(m.mode, 10050);
    ASSERT_EQ(t.size(), 6u) << "no third line";
    EXPECT_EQ(Utf8(t[0]), "　性能不足　");
    EXPECT_EQ(Utf8(t[2]), "性能不足が発生しました。");
    EXPECT_EQ(Utf8(t[3]), "10050 msで PCの性能が設定に追いつかなくなりました。");
    EXPECT_EQ(std::make_pair(t[0].x, t[0].y), std::make_pair(m.titleX, m.titleY));
    EXPECT_EQ(std::make_pair(t[1].x, t[1].y), std::make_pair(m.titleX, m.subY));
    EXPECT_EQ(std::make_pair(t[2].x, t[2].y), std::make_pair(m.lineX, m.line1Y));
    EXPECT_EQ(std::make_pair(t[3].x, t[3].y), std::make_pair(m.lineX, m.line2Y));
    EXPECT_EQ(std::make_pair(t[4].x, t[4].y), std::make_pair(m.lineX, m.lastY));
    EXPECT_EQ(std::make_pair(t[5].x, t[5].y), std::make_pair(m.lineX, m.lastY));
  }
  // The length is padded to four columns but never cut, so 950 gets one leading space while 10050
  // above takes five.
  EXPECT_EQ(Utf8(LengthErrorTexts(DisplayMode::kFull, 950)[3]),
            " 950 msで PCの性能が設定に追いつかなくなりました。");
}

TEST(ExamFrameTexts, AnswerStatusLine) {
  std::vector<FrameText> t = AnswerStatusTexts(DisplayMode::kH768, 5, std::nullopt);
  ASSERT_EQ(t.size(), 2u);
  // A row of blanks precedes the real text at the same position, so a shorter line leaves no
  // remains of a longer one.
  EXPECT_EQ(t[0].text, std::string(57, ' '));
  EXPECT_EQ(Utf8(t[1]), "             制限時間　    5 秒 ");
  for (const FrameText& line : t) {
    EXPECT_EQ(std::make_pair(line.x, line.y), std::make_pair(325, 92));
    EXPECT_EQ(line.background, kBlack);
    EXPECT_TRUE(line.opaque);
  }
  EXPECT_EQ(t[1].colour, kWhite);

  // A measured length replaces the time limit, so the 3 appears nowhere. Milliseconds become
  // seconds with three decimals, padded to six columns: 10012 gives 10.012.
  t = AnswerStatusTexts(DisplayMode::kH1024, 3, 10012u);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(Utf8(t[1]), " 時間計測（フラッシュ開始～終了） 10.012秒 ");
  EXPECT_EQ(t[1].colour, kLightRed);
  EXPECT_EQ(std::make_pair(t[1].x, t[1].y), std::make_pair(400, 112));
  EXPECT_EQ(Utf8(AnswerStatusTexts(DisplayMode::kFull, 1, 950u)[1]),
            " 時間計測（フラッシュ開始～終了）  0.950秒 ");
}

}  // namespace
}  // namespace kalvora
