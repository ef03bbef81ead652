/*
 * Fills a temporary folder with small one-colour pictures, loads them for one display mode, draws
 * into the back buffer and checks single pixels. Because a picture's colour is computed from its
 * index, one pixel tells which picture landed there and where its corner is. Each test builds its
 * own folder, display and pictures, so nothing carries over from one to the next. The last test
 * needs no pictures, since it is about a display that fails to start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"
#include "media/PngTestFiles.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using test::Png;
using test::TempDir;

// The index sets red and green, so pictures differ, and the fixed blue of 60 keeps each one apart
// from the cleared black. Index 2 gives (21, 241, 60). Red reaches 255 at index 28; beyond that
// qRgb keeps just the low 8 bits.
QRgb ColourOf(ExamPicture p) {
  int i = static_cast<int>(p);
  return qRgb(9 * i + 3, 255 - 7 * i, 60);
}

// Every picture of the mode's folder as a 12 × 12 square of its own colour.
void WritePictures(const TempDir& dir, const char* folder) {
  const std::string base = dir.Path(std::string("PNG/") + folder);
  // WritePng opens its file with fopen, which creates no folders, so the folder has to exist
  // first.
  std::filesystem::create_directories(base);
  for (int i = 0; i < kExamPictureCount; ++i) {
    const QRgb c = ColourOf(static_cast<ExamPicture>(i));
    std::vector<unsigned> samples;
    for (int n = 0; n < 12 * 12; ++n) {
      samples.insert(samples.end(), {unsigned(qRed(c)), unsigned(qGreen(c)), unsigned(qBlue(c))});
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with fewer
    // pictures.
    ASSERT_TRUE(test::WritePng(base + "/" + kExamPictureFiles[i],
                               Png(12, 12, PNG_COLOR_TYPE_RGB, 8, samples)));
  }
}

TEST(ExamPictures, DrawsAFlashedNumberAndAnAnswerAtThePlayAreaOffset) {
  TempDir dir;
  WritePictures(dir, "H600");
  CDirectDraw display;
  ExamPictures pictures(display);
  // The offset centres an 800 × 600 play area on the screen: (1024 - 800) / 2 = 112 and (768 -
  // 600) / 2 = 84.
  ASSERT_EQ(pictures.LoadImages(DisplayMode::kH600, {112, 84}, dir.Path("PNG"), QSize(1024, 768)),
            1);
  EXPECT_EQ(display.backBuffer().size(), QSize(1024, 768));

  FlashedNumber n;
  // The digits are filled in by hand beside the value and must agree with it: -305 has upper 3,
  // tens 0 and ones 5.
  n.value = -305, n.ones = 5, n.tens = 0, n.upper = 3, n.digits = 3, n.questionHasNegative = true;
  display.Clear();
  pictures.DrawFlashNumber(n);
  const QImage& back = display.backBuffer();
  // Mode 1: minus 110, digits 260, 410, 560, top 175; plus (112, 84).
  EXPECT_EQ(back.pixel(222, 259), ColourOf(ExamPicture::kFlashMinus));
  EXPECT_EQ(back.pixel(372, 259), ColourOf(FlashDigitPicture(3)));
  // Adding 11 reaches the last column and row of the 12 × 12 square, so this also shows that the
  // whole picture is drawn.
  EXPECT_EQ(back.pixel(522 + 11, 259 + 11), ColourOf(FlashDigitPicture(0)));
  EXPECT_EQ(back.pixel(672, 259), ColourOf(FlashDigitPicture(5)));
  EXPECT_EQ(back.pixel(110, 175), qRgb(0, 0, 0)) << "nothing at the unshifted place";

  display.Clear();
  pictures.DrawAnswer("-1234");
  // Ones 695, comma 520, thousands 440, minus 360, top 235; plus (112, 84).
  EXPECT_EQ(back.pixel(807, 319), ColourOf(AnswerDigitPicture(4)));
  EXPECT_EQ(back.pixel(632, 319), ColourOf(ExamPicture::kAnswerComma));
  EXPECT_EQ(back.pixel(552, 319), ColourOf(AnswerDigitPicture(1)));
  EXPECT_EQ(back.pixel(472, 319), ColourOf(ExamPicture::kAnswerMinus));

  // Picture positions already include the offset: 212 is 100 + 112, and 184 below is 100 + 84.
  EXPECT_EQ(pictures.Picture(ExamPicture::kTextFrame).x(), 212);
  EXPECT_EQ(pictures.Picture(ExamPicture::kAnswerFrame).y(), 184);
  EXPECT_EQ(pictures.backdropPixel(), (16u << 16) | (21u << 8) | 241u);
  display.FillBackdrop();
  // This corner lies outside the shifted play area, so the fill has to reach the margin too.
  EXPECT_EQ(back.pixel(0, 0), qRgb(16, 21, 241));
}

TEST(ExamPictures, ModeZeroIgnoresTheOffsetAndMissingPicturesDrawNothing) {
  TempDir dir;
  WritePictures(dir, "H600");
  // Loading still returns 1 below: one missing file does not fail the whole set.
  std::filesystem::remove(dir.Path("PNG/H600/7M.png"));
  CDirectDraw display;
  ExamPictures pictures(display);
  ASSERT_EQ(pictures.LoadImages(DisplayMode::kFull, {50, 50}, dir.Path("PNG"), QSize(1920, 1080)),
            1);
  EXPECT_EQ(display.backBuffer().size(), QSize(800, 600));
  FlashedNumber n;
  n.value = 7, n.ones = 7;
  display.Clear();
  pictures.DrawFlashNumber(n);
  EXPECT_TRUE(pictures.Picture(FlashDigitPicture(7)).isNull());
  // The whole buffer is compared, so a stray drawing anywhere would show.
  EXPECT_EQ(display.backBuffer(), [] {
    QImage black(800, 600, QImage::Format_RGB32);
    black.fill(0);
    return black;
  }());
  n.value = 8, n.ones = 8;
  pictures.DrawFlashNumber(n);
  // With the offset of 50 applied, the digit would start at (385, 225) instead.
  EXPECT_EQ(display.backBuffer().pixel(335, 175), ColourOf(FlashDigitPicture(8)));
}

TEST(ExamPictures, TheBeadPictureInModeThree) {
  TempDir dir;
  WritePictures(dir, "H1024");
  CDirectDraw display;
  ExamPictures pictures(display);
  ASSERT_EQ(pictures.LoadImages(DisplayMode::kH1024, {0, 0}, dir.Path("PNG"), QSize(1280, 1024)),
            1);
  FlashedNumber n;
  // Six on a bead column is one heaven bead for 5 and one earth bead for 1, so the column stays
  // black further down, at y 480.
  n.value = 6, n.ones = 6, n.asBead = true;
  display.Clear();
  pictures.DrawFlashNumber(n);
  // cx 560, ty 304: heaven bead, beam at (480, 384), one earth bead at y 400.
  EXPECT_EQ(display.backBuffer().pixel(560, 304), ColourOf(ExamPicture::kBead));
  EXPECT_EQ(display.backBuffer().pixel(480, 384), ColourOf(ExamPicture::kBeam));
  EXPECT_EQ(display.backBuffer().pixel(560, 400), ColourOf(ExamPicture::kBead));
  EXPECT_EQ(display.backBuffer().pixel(560, 480), qRgb(0, 0, 0));
}

TEST(ExamPictures, ADisplayThatCannotStartIsReportedWithTheStationsMessage) {
  CDirectDraw display;
  ExamPictures pictures(display);
  QString reported;
  // An empty screen size makes the start fail. The text between the message's first line and its
  // ending is left unchecked.
  EXPECT_EQ(pictures.LoadImages(DisplayMode::kH768, {0, 0}, "PNG", QSize(0, 0),
                                [&](const QString& m) { reported = m; }),
            0);
  EXPECT_TRUE(reported.startsWith(QStringLiteral("DirectDrawの初期化に失敗しました。\n")));
  EXPECT_TRUE(
      reported.endsWith(QStringLiteral("DirectX3以降をインストールしてから実行して下さい")));
}

}  // namespace
}  // namespace kalvora
