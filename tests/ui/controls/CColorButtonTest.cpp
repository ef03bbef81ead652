/*
 * Renders a button with grab() and checks its look by reading pixels. Two samplers read the face
 * and the corner, and a scan for red ink finds the caption. The pressed test compares three
 * states: raised, sunken and raised again.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ui/controls/CColorButton.h"

namespace kalvora {
namespace {

const QColor kFace(248, 226, 52);
// Half of the face colour in each channel: 248, 226, 52 gives 124, 113, 26.
const QColor kPressed(124, 113, 26);

// A pixel of the face away from the caption and the edge.
QColor FaceAt(CColorButton& b) {
  return b.grab().toImage().pixelColor(6, 6);
}
QColor EdgeTopLeft(CColorButton& b) {
  return b.grab().toImage().pixelColor(0, 0);
}

TEST(CColorButton, PressedShowsPressedColourAndSunkenEdge) {
  CColorButton b(QStringLiteral("試験(Enter)"));
  b.resize(200, 60);
  b.SetFaces(kFace, kPressed);
  b.SetTextColor(Qt::black);
  b.show();
  EXPECT_EQ(FaceAt(b), kFace);
  const QColor raisedEdge = EdgeTopLeft(b);

  QTest::mousePress(&b, Qt::LeftButton);
  ASSERT_TRUE(b.isDown());
  EXPECT_EQ(FaceAt(b), kPressed);
  const QColor sunkenEdge = EdgeTopLeft(b);
  // Raised: light top-left edge; sunken: dark.
  EXPECT_GT(raisedEdge.lightness(), sunkenEdge.lightness());

  QTest::mouseRelease(&b, Qt::LeftButton);
  EXPECT_EQ(FaceAt(b), kFace);
  EXPECT_EQ(EdgeTopLeft(b), raisedEdge);
}

TEST(CColorButton, CaptionInTextColourAndDisabledLooksEnabled) {
  CColorButton b(QStringLiteral("WWWW"));
  b.resize(200, 60);
  b.SetFaces(kFace, kPressed);
  b.SetTextColor(QColor(255, 0, 0));
  const QImage enabled = b.grab().toImage();
  int captionPixels = 0;
  for (int y = 0; y < enabled.height(); ++y) {
    for (int x = 0; x < enabled.width(); ++x) {
      const QColor c = enabled.pixelColor(x, y);
      // The bool adds 0 or 1. Green tells the two apart: the face has red 248 too, but green 226.
      captionPixels += c.red() > 200 && c.green() < 100;  // caption, not the yellow face
    }
  }
  EXPECT_GT(captionPixels, 20);
  b.setEnabled(false);
  // A disabled button has to match the enabled grab pixel for pixel, with no greyed caption.
  EXPECT_EQ(b.grab().toImage(), enabled);
}

// Bands of pixel rows that hold caption ink: one per line of the caption.
int CaptionLines(const QString& caption) {
  CColorButton b(caption);
  b.resize(240, 90);
  b.SetFaces(kFace, kPressed);
  b.SetTextColor(QColor(255, 0, 0));
  const QImage img = b.grab().toImage();
  int bands = 0;
  bool inBand = false;
  // The three-pixel margin keeps the edge out of the scan.
  for (int y = 3; y < img.height() - 3; ++y) {
    bool ink = false;
    for (int x = 3; x < img.width() - 3 && !ink; ++x) {
      const QColor c = img.pixelColor(x, y);
      ink = c.red() > 200 && c.green() < 100;
    }
    // Counts a row with ink only when the row above had none, so rows 0, 1, 1, 0, 1 give two
    // bands.
    bands += ink && !inBand;
    inBand = ink;
  }
  return bands;
}

TEST(CColorButton, ACaptionWithALineBreakIsDrawnOnItsLines) {
  EXPECT_EQ(CaptionLines(QStringLiteral("月間受験者名簿（F3）")), 1);
  EXPECT_EQ(CaptionLines(QStringLiteral("検定\n月間受験者名簿（F3）")), 2);
}

}  // namespace
}  // namespace kalvora
