#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "media/CDDSurface.h"
#include "media/CDirectDraw.h"

namespace kalvora {
namespace {

TEST(CDirectDraw, KeepModeZeroIsTheStationScreenOtherModesTheDesktop) {
  CDirectDraw display;
  ASSERT_TRUE(display.Init(800, 600, 1, 0, QSize(1920, 1080)));
  EXPECT_EQ(display.backBuffer().size(), QSize(800, 600));
  EXPECT_EQ(display.imageFormat(), QImage::Format_RGB32);
  for (int mode : {1, 2, 3}) {
    ASSERT_TRUE(display.Init(800, 600, 1, mode, QSize(1920, 1080)));
    EXPECT_EQ(display.backBuffer().size(), QSize(1920, 1080));
    EXPECT_EQ(display.frontBuffer().size(), QSize(1920, 1080));
  }
  EXPECT_FALSE(display.Init(800, 600, 1, 2, QSize(0, 0)));
  EXPECT_FALSE(display.isInitialised());
  EXPECT_FALSE(display.Init(0, 600, 1, 0));
}

TEST(CDirectDraw, FlipSwapsThePagesAndInvertsTheParity) {
  CDirectDraw display;
  ASSERT_TRUE(display.Init(800, 600, 1, 0));
  const uint32_t blue = display.ColorToPixel(16, 21, 241);
  display.SetBackdropPixel(blue);
  display.FillBackdrop();
  EXPECT_EQ(display.parity(), 0);
  display.Flip();
  EXPECT_EQ(display.parity(), 1);
  EXPECT_EQ(display.frontBuffer().pixel(10, 10), qRgb(16, 21, 241));
  // The old front page is the new back page, still black.
  EXPECT_EQ(display.backBuffer().pixel(10, 10), qRgb(0, 0, 0));
  display.ClearPage();
  EXPECT_EQ(display.parity(), 0);
  EXPECT_EQ(display.frontBuffer().pixel(799, 599), qRgb(0, 0, 0));
  EXPECT_EQ(display.backBuffer().pixel(799, 599), qRgb(16, 21, 241));
}

// What the window shows: keep mode 0 scales uniformly with black bars, the
// other modes show the buffer one to one.
TEST(CDirectDraw, WindowShowsTheFrontPageScaledOnlyInKeepModeZero) {
  CDirectDraw display;
  display.resize(1920, 1080);
  ASSERT_TRUE(display.Init(800, 600, 1, 0));
  display.Fill(display.ColorToPixel(200, 0, 0));
  display.backBuffer().setPixel(799, 599, qRgb(0, 255, 0));
  display.Flip();
  EXPECT_EQ(display.PresentedRect(), QRect(240, 0, 1440, 1080));
  QImage shown = display.grab().toImage();
  EXPECT_EQ(shown.pixel(100, 540), qRgb(0, 0, 0));   // left bar
  EXPECT_EQ(shown.pixel(1800, 540), qRgb(0, 0, 0));  // right bar
  EXPECT_EQ(shown.pixel(960, 540), qRgb(200, 0, 0));
  EXPECT_EQ(shown.pixel(1679, 1079), qRgb(0, 255, 0));  // the last pixel, 1.8 times as large
  EXPECT_EQ(shown.pixel(1678, 1078), qRgb(0, 255, 0));

  ASSERT_TRUE(display.Init(800, 600, 1, 1, QSize(1920, 1080)));
  display.Fill(display.ColorToPixel(0, 0, 90));
  display.backBuffer().setPixel(560, 240, qRgb(255, 255, 255));
  display.Flip();
  EXPECT_EQ(display.PresentedRect(), QRect(0, 0, 1920, 1080));
  shown = display.grab().toImage();
  EXPECT_EQ(shown.pixel(560, 240), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(561, 240), qRgb(0, 0, 90));
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(CDirectDraw, FlipRepaintsAVisibleWindowAtOnce) {
  CDirectDraw display;
  ASSERT_TRUE(display.Init(800, 600, 1, 0));
  display.ShowFullScreen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
  PaintCounter counter;
  display.installEventFilter(&counter);
  display.Fill(display.ColorToPixel(0, 128, 0));
  display.Flip();
  // Painted inside Flip, without an event-loop pass in between.
  EXPECT_EQ(counter.paints, 1);
  display.Flip();
  EXPECT_EQ(counter.paints, 2);
  display.removeEventFilter(&counter);
}

TEST(CDirectDraw, DrawAllDrawsTheRegisteredSurfacesInOrder) {
  CDirectDraw display;
  ASSERT_TRUE(display.Init(800, 600, 1, 0));
  CDDSurface a, b;
  ASSERT_EQ(a.Create(display, 10, 10), DDResult::kOk);
  ASSERT_EQ(b.Create(display, 10, 10), DDResult::kOk);
  a.image().fill(qRgb(255, 0, 0));
  b.image().fill(qRgb(0, 0, 255));
  a.SetVisible(true);
  b.SetVisible(true);
  a.SetPosition(0, 0);
  b.SetPosition(5, 0);
  display.AddSurface(&a);
  display.AddSurface(&b);
  ASSERT_TRUE(display.DrawAll());
  EXPECT_EQ(display.backBuffer().pixel(4, 0), qRgb(255, 0, 0));
  EXPECT_EQ(display.backBuffer().pixel(5, 0), qRgb(0, 0, 255));
}

}  // namespace
}  // namespace kalvora
