#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QScreen>
#include <QtTest/QTest>
#include <vector>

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

class PaintAreas : public QObject {
 public:
  std::vector<QRect> areas;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) areas.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

// Keep mode 0 on a large screen: a flip rescales and repaints only what changed
// since the page shown before, and the window still shows the whole page.
TEST(CDirectDraw, AScaledFlipRepaintsOnlyWhatChanged) {
  CDirectDraw display;
  ASSERT_TRUE(display.Init(800, 600, 1, 0));
  display.setGeometry(0, 0, 1920, 1080);
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
  ASSERT_EQ(display.size(), QSize(1920, 1080));
  CDDSurface digit, other;
  ASSERT_EQ(digit.Create(display, 150, 250), DDResult::kOk);
  ASSERT_EQ(other.Create(display, 60, 40), DDResult::kOk);
  digit.image().fill(qRgb(255, 255, 0));
  other.image().fill(qRgb(0, 200, 255));
  digit.SetVisible(true);
  other.SetVisible(true);
  PaintAreas painted;
  display.installEventFilter(&painted);

  // Two pages of the same colour with a digit in another place, then a page of
  // another colour, then a page written to directly.
  struct Frame {
    QRgb fill;
    QPoint digitAt, otherAt;
  };
  const Frame frames[] = {
      {qRgb(0, 0, 0), {100, 170}, {700, 10}},
      {qRgb(0, 0, 0), {250, 170}, {700, 10}},
      {qRgb(0, 0, 90), {10, 10}, {-20, 580}},  // partly outside: clipped
  };
  for (const Frame& f : frames) {
    display.Fill(display.ColorToPixel(qRed(f.fill), qGreen(f.fill), qBlue(f.fill)));
    display.Draw(digit, f.digitAt.x(), f.digitAt.y());
    display.Draw(other, f.otherAt.x(), f.otherAt.y());
    display.Flip();
  }
  display.backBuffer().setPixel(0, 0, qRgb(255, 0, 0));
  display.Flip();
  display.removeEventFilter(&painted);

  const QRect target(240, 0, 1440, 1080);
  ASSERT_EQ(painted.areas.size(), 4u);
  // Black on black: the pixels scaled from (100, 10)-(759, 419), where the
  // pictures of both pages lie, 1.8 times as large.
  EXPECT_EQ(painted.areas[1], QRect(QPoint(240 + 180, 18), QPoint(240 + 1367, 755)));
  EXPECT_EQ(painted.areas[2], target) << "another colour: the whole page";
  EXPECT_EQ(painted.areas[3], target) << "written directly: the whole page";

  // What the window shows equals the page scaled afresh.
  CDirectDraw fresh;
  fresh.resize(1920, 1080);
  ASSERT_TRUE(fresh.Init(800, 600, 1, 0));
  fresh.backBuffer() = display.frontBuffer().copy();
  fresh.Flip();
  const QImage scaledAfresh = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(display.grab().toImage().convertToFormat(QImage::Format_RGB32), scaledAfresh);
  // And what the window itself holds, where the flips wrote.
  const QImage held = display.screen()->grabWindow(display.winId()).toImage();
  EXPECT_EQ(held.convertToFormat(QImage::Format_RGB32), scaledAfresh);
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
