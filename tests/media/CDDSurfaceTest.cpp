/*
 * Draws surfaces onto the back buffer of an 800 × 600 display and reads single pixels back to see
 * what arrived. The display has to be initialised first, because a surface takes its pixel format
 * from the display it is created for. The clipping tests use a picture with a colour per column,
 * so a pixel tells which source column landed there; the loading tests write small PNG files into
 * a temporary folder.
 */
#include <gtest/gtest.h>

#include "media/CDDSurface.h"
#include "media/CDirectDraw.h"
#include "media/PngTestFiles.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using test::Png;
using test::TempDir;
using test::WritePng;

// For columns 0 to 99 green stays between 155 and 255, so no column can be mistaken for the black
// of a cleared page.
QRgb Column(int i) {
  return qRgb(i, 255 - i, 7);
}

// A 100 × 10 surface whose column i has its own colour.
void MakeColumns(const CDirectDraw& display, CDDSurface& s) {
  ASSERT_EQ(s.Create(display, 100, 10), DDResult::kOk);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 100; ++x) s.image().setPixel(x, y, Column(x));
  // Needed before drawing: a hidden surface reports kOk but leaves the target untouched.
  s.SetVisible(true);
}

class SurfaceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display.Init(800, 600, 1, 0)); }
  QRgb Back(int x, int y) { return display.backBuffer().pixel(x, y); }
  CDirectDraw display;
};

TEST_F(SurfaceTest, ClipsAtTheLeftEdge) {
  CDDSurface s;
  MakeColumns(display, s);
  display.Clear();
  ASSERT_TRUE(display.Draw(s, -20, 5));
  // At x = -20 the first 20 columns fall away, so columns 20 to 99 land on 0 to 79 and x = 80
  // stays black.
  EXPECT_EQ(Back(0, 5), Column(20));
  EXPECT_EQ(Back(79, 14), Column(99));
  EXPECT_EQ(Back(80, 5), qRgb(0, 0, 0));
  EXPECT_EQ(Back(0, 4), qRgb(0, 0, 0));
  EXPECT_EQ(Back(0, 15), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, ClipsAtTheRightAndBottomEdgesAndHonoursTheSourceOrigin) {
  CDDSurface s;
  MakeColumns(display, s);
  s.SetSource(10, 0, 50, 10);  // columns 10..59
  display.Clear();
  ASSERT_TRUE(display.Draw(s, 770, 595));
  EXPECT_EQ(Back(770, 595), Column(10));
  // x = 799 is 29 pixels right of 770, so it shows column 10 + 29 = 39; columns 40 to 59 are
  // clipped.
  EXPECT_EQ(Back(799, 599), Column(39));
}

TEST_F(SurfaceTest, OutsideTheTargetDrawsNothing) {
  CDDSurface s;
  MakeColumns(display, s);
  display.Clear();
  const QImage before = display.backBuffer().copy();
  // Each position is the nearest one fully outside its edge: at x = -100 the last column would
  // land on -1.
  const QPoint outside[] = {{0, 600}, {800, 0}, {-100, 0}, {0, -10}};
  for (QPoint p : outside) {
    s.SetPosition(p.x(), p.y());
    EXPECT_EQ(s.DrawTo(display.backBuffer()), DDResult::kOk);
  }
  s.SetPosition(0, 0);
  s.SetVisible(false);
  EXPECT_EQ(s.DrawTo(display.backBuffer()), DDResult::kOk);
  EXPECT_EQ(display.backBuffer(), before);
}

TEST_F(SurfaceTest, ColorToPixelFollowsTheMasks) {
  CDDSurface s;
  ASSERT_EQ(s.Create(display, 4, 4), DDResult::kOk);
  EXPECT_EQ(s.ColorToPixel(16, 21, 241), (16u << 16) | (21u << 8) | 241u);

  CDirectDraw display16;
  ASSERT_TRUE(display16.Init(800, 600, 0, 0));
  CDDSurface s16;
  ASSERT_EQ(s16.Create(display16, 4, 4), DDResult::kOk);
  const PixelFormat& f = s16.pixelFormat();
  EXPECT_EQ(f.red.shift, 11);
  EXPECT_EQ(f.red.loss, 3);
  EXPECT_EQ(f.green.shift, 5);
  EXPECT_EQ(f.green.loss, 2);
  EXPECT_EQ(f.blue.shift, 0);
  EXPECT_EQ(f.blue.loss, 3);
  // Each channel drops its low bits, then moves into place: 16 >> 3 = 2, 21 >> 2 = 5, 241 >> 3 =
  // 30.
  EXPECT_EQ(s16.ColorToPixel(16, 21, 241), (2u << 11) | (5u << 5) | 30u);

  PixelFormat none = PixelFormat::FromMasks(0, 0x00FF00, 0);
  // An empty mask is marked by shift -1, and its channel adds nothing to the pixel, whatever its
  // value.
  EXPECT_EQ(none.red.shift, -1);
  EXPECT_EQ(none.ColorToPixel(255, 21, 255), 21u << 8);
}

TEST_F(SurfaceTest, FirstLoadSizesTheSurfaceLaterLoadsKeepIt) {
  TempDir dir;
  ASSERT_TRUE(
      WritePng(dir.Path("small.png"), Png(2, 1, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 0, 255})));
  std::vector<unsigned> green(4 * 3 * 3, 0);
  for (size_t i = 1; i < green.size(); i += 3) green[i] = 255;
  ASSERT_TRUE(WritePng(dir.Path("large.png"), Png(4, 3, PNG_COLOR_TYPE_RGB, 8, green)));

  CDDSurface s;
  ASSERT_EQ(s.LoadPng(display, dir.Path("small.png")), DDResult::kOk);
  EXPECT_EQ(s.image().size(), QSize(2, 1));
  EXPECT_EQ(s.image().pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(s.image().pixel(1, 0), qRgb(0, 0, 255));
  ASSERT_EQ(s.LoadPng(display, dir.Path("large.png")), DDResult::kOk);
  // The 4 × 3 picture goes into the existing 2 × 1 surface; the size set by the first load stays.
  EXPECT_EQ(s.image().size(), QSize(2, 1));
  EXPECT_EQ(s.image().pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(s.fileName(), dir.Path("large.png"));

  // A failed load leaves the surface as it was.
  EXPECT_NE(s.LoadPng(display, dir.Path("missing.png")), DDResult::kOk);
  EXPECT_EQ(s.image().pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(s.fileName(), dir.Path("large.png"));
}

TEST_F(SurfaceTest, ReloadRestoresThePictureFromItsFile) {
  TempDir dir;
  ASSERT_TRUE(WritePng(dir.Path("p.png"), Png(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3})));
  CDDSurface s;
  ASSERT_EQ(s.LoadPng(display, dir.Path("p.png")), DDResult::kOk);
  // Wipes the pixels in memory only, so the colour checked below can come only from the file.
  s.image().fill(0);
  display.AddSurface(&s);
  ASSERT_TRUE(display.RestoreAll());
  EXPECT_EQ(s.image().pixel(0, 0), qRgb(1, 2, 3));
}

}  // namespace
}  // namespace kalvora
