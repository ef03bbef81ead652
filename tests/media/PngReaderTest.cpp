/*
 * Writes small PNG files with chosen colour types and defects, reads them back through DibImage
 * and cpng_read, and compares pixels or expects a refusal. The accepted colour kinds share one
 * expected 2 × 2 picture, so a wrong channel order, flipped row or bad depth conversion shows as a
 * wrong pixel. Refusals are checked both through LoadPng, which must empty the image, and through
 * the reader, which must give an error text. The DibImage tests at the end cover row padding,
 * colour masks and drawing a part of a picture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QColor>
#include <QPainter>

#include "media/DibImage.h"
#include "media/PngTestFiles.h"
#include "media/cpng_read.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using test::Png;
using test::PngSpec;
using test::TempDir;
using test::WritePng;

// Every accepted picture is 2 × 2: top row red, green; bottom row blue, white.
const QRgb kExpected[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)},
                              {qRgb(0, 0, 255), qRgb(255, 255, 255)}};

PngSpec Rgb8() {
  return Png(2, 2, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
}

// Multiplying by 257 puts the same byte in both halves of the sample: 255 becomes 65535, or
// 0xFFFF. Reduced to 8 bits, it gives the Rgb8 value again.
PngSpec Rgb16() {
  PngSpec s = Png(2, 2, PNG_COLOR_TYPE_RGB, 16, {});
  for (unsigned v : Rgb8().samples) s.samples.push_back(v * 257);
  return s;
}

// The samples are indexes into the palette, whose four entries are the expected colours in reading
// order.
PngSpec Palette() {
  PngSpec s = Png(2, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3});
  s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  return s;
}

// The alpha values are low and differ per pixel, so matching the expected colours shows that alpha
// is dropped and not blended in.
PngSpec Rgba() {
  return Png(2, 2, PNG_COLOR_TYPE_RGBA, 8,
             {255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 30, 255, 255, 255, 40});
}

void ExpectColours(const DibImage& image) {
  // The size is asserted first, so a wrong one ends the helper before pixels are read outside the
  // image.
  ASSERT_EQ(image.width(), 2);
  ASSERT_EQ(image.height(), 2);
  EXPECT_EQ(image.bitsPerPixel(), 24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(image.image().pixel(x, y), kExpected[y][x]) << x << "," << y;
}

TEST(PngReader, ColourKindsLoadAsTwentyFourBitsWithTheFirstRowOnTop) {
  TempDir dir;
  const std::pair<const char*, PngSpec> cases[] = {{"rgb8.png", Rgb8()},
                                                   {"rgb16.png", Rgb16()},
                                                   {"palette.png", Palette()},
                                                   {"rgba.png", Rgba()}};
  for (const auto& [name, spec] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WritePng(dir.Path(name), spec));
    DibImage image;
    ASSERT_TRUE(image.LoadPng(dir.Path(name)));
    ExpectColours(image);
  }
}

TEST(PngReader, GreyPicturesBecomeRgb) {
  TempDir dir;
  // 8-bit grey: 0, 100 / 200, 255.
  ASSERT_TRUE(
      WritePng(dir.Path("grey8.png"), Png(2, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 100, 200, 255})));
  // 1-bit grey, packed: rows 10xxxxxx and 01xxxxxx.
  ASSERT_TRUE(WritePng(dir.Path("grey1.png"), Png(2, 2, PNG_COLOR_TYPE_GRAY, 1, {0x80, 0x40})));
  // 16-bit grey.
  ASSERT_TRUE(WritePng(dir.Path("grey16.png"),
                       Png(2, 2, PNG_COLOR_TYPE_GRAY, 16, {0, 25700, 51400, 65535})));

  DibImage image;
  // One image takes all three files in turn, so each load also has to replace the picture before
  // it.
  ASSERT_TRUE(image.LoadPng(dir.Path("grey8.png")));
  EXPECT_EQ(image.bitsPerPixel(), 24);
  EXPECT_EQ(image.image().pixel(1, 0), qRgb(100, 100, 100));
  EXPECT_EQ(image.image().pixel(0, 1), qRgb(200, 200, 200));

  ASSERT_TRUE(image.LoadPng(dir.Path("grey1.png")));
  // A 1-bit sample widens to the full range: bit 1 becomes 255 and bit 0 stays 0. Byte 0x80 is
  // white then black, and 0x40 is the reverse.
  EXPECT_EQ(image.image().pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image.image().pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.image().pixel(1, 1), qRgb(255, 255, 255));

  ASSERT_TRUE(image.LoadPng(dir.Path("grey16.png")));
  // 25700 is 100 * 257, so its 8-bit value is exactly 100.
  EXPECT_EQ(image.image().pixel(1, 0), qRgb(100, 100, 100));
  EXPECT_EQ(image.image().pixel(1, 1), qRgb(255, 255, 255));
}

TEST(PngReader, RefusesWhatWouldKeepAnAlphaChannelAndBrokenFiles) {
  TempDir dir;
  PngSpec paletteWithTransparency = Palette();
  // One tRNS entry makes palette entry 0 fully transparent; the entries without one stay opaque.
  paletteWithTransparency.transparency = {0};
  PngSpec greyWithTransparency = Png(2, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 1, 2, 3});
  greyWithTransparency.greyTransparency = true;
  // All alpha samples here are 255, so the refusal comes from the colour type and not from a pixel
  // that is really transparent.
  PngSpec greyAlpha = Png(2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 9, 255, 80, 255, 200, 255});
  ASSERT_TRUE(WritePng(dir.Path("trns.png"), paletteWithTransparency));
  ASSERT_TRUE(WritePng(dir.Path("greytrns.png"), greyWithTransparency));
  ASSERT_TRUE(WritePng(dir.Path("greyalpha.png"), greyAlpha));
  ASSERT_TRUE(WritePng(dir.Path("good.png"), Rgb8()));
  std::string good = dir.Read("good.png");
  // The closing IEND chunk takes 12 bytes, so cutting 30 also removes the end of the image data.
  dir.Write("truncated.png", good.substr(0, good.size() - 30));
  std::string corrupt = good;
  corrupt[40] ^= 0x55;  // inside the image data: the checksum no longer fits
  dir.Write("corrupt.png", corrupt);
  dir.Write("text.png", "this is not a picture");
  // Just the first 4 of the signature's 8 bytes.
  dir.Write("short.png", "\x89PNG");

  for (const char* name : {"trns.png", "greytrns.png", "greyalpha.png", "truncated.png",
                           "corrupt.png", "text.png", "short.png", "missing.png"}) {
    SCOPED_TRACE(name);
    DibImage image;
    // A good picture goes in first so that there is one to lose; an image that started empty would
    // pass the isNull check regardless.
    ASSERT_TRUE(image.LoadPng(dir.Path("good.png")));
    EXPECT_FALSE(image.LoadPng(dir.Path(name)));
    EXPECT_TRUE(image.isNull()) << "a refused file leaves no picture behind";
    // The reader is also called directly, because LoadPng returns a bool without the error text.
    cpng_read reader;
    EXPECT_FALSE(reader.Read(dir.Path(name), image));
    EXPECT_FALSE(reader.error().empty());
  }
}

// A header that declares a picture far larger than the file: refused before
// the picture is allocated. The size fields of IHDR are patched and its CRC
// made right again, so only the size claim is wrong.
TEST(PngReader, RefusesAPictureItsFileCannotHoldAndWhatIsNoRegularFile) {
  TempDir dir;
  ASSERT_TRUE(WritePng(dir.Path("good.png"), Rgb8()));
  std::string bytes = dir.Read("good.png");
  // PNG stores its numbers with the high byte first: 8000 is written as 00 00 1F 40.
  auto putBe = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  // After the 8-byte signature come the chunk's length and type, 4 bytes each, so the width is at
  // 16 and the height at 20. The CRC at 29 covers the type and the 13 data bytes, 17 in all from
  // offset 12. At 3 bytes a pixel the claim comes to 192,000,000 bytes.
  putBe(16, 8000);
  putBe(20, 8000);
  putBe(29, static_cast<uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17)));
  const std::string fifo = dir.Path("fifo.png");
  // Nothing writes to this pipe, so a plain blocking open for reading would hang the test.
  // /dev/zero in the list below has no end to read to.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {dir.Write("claims.png", bytes), fifo, std::string("/dev/zero")}) {
    DibImage image;
    cpng_read reader;
    EXPECT_FALSE(reader.Read(path, image)) << path;
    EXPECT_TRUE(image.isNull()) << path;
  }
  cpng_read reader;
  DibImage image;
  reader.Read(dir.Path("claims.png"), image);
  EXPECT_EQ(reader.error(), "the picture is larger than its file can hold");
}

TEST(DibImage, CreateSetsMasksAndPaddedRows) {
  DibImage image;
  ASSERT_TRUE(image.Create(3, 2, 24));
  EXPECT_EQ(image.stride(), 12);  // 9 bytes padded to 12
  EXPECT_EQ(image.bytesPerPixel(), 3);
  EXPECT_EQ(image.masks(), (std::array<uint32_t, 3>{0, 0, 0}));
  ASSERT_TRUE(image.Create(3, 2, 16));
  // Rows are padded to a multiple of 4: 3 pixels of 2 bytes are 6, rounded up to 8.
  EXPECT_EQ(image.stride(), 8);
  // Five bits each for red, green and blue, with the top bit unused.
  EXPECT_EQ(image.masks(), (std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}));
  ASSERT_TRUE(image.Create(3, 2, 32));
  EXPECT_EQ(image.masks(), (std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF}));
  // A zero width and a depth of 8 bits are both refused.
  EXPECT_FALSE(image.Create(0, 2, 24));
  EXPECT_FALSE(image.Create(2, 2, 8));
}

TEST(DibImage, DrawsAPartAtAPoint) {
  TempDir dir;
  ASSERT_TRUE(WritePng(dir.Path("p.png"), Rgb8()));
  DibImage picture;
  ASSERT_TRUE(picture.LoadPng(dir.Path("p.png")));
  QImage canvas(4, 4, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    // The painter lives in its own block so that it has finished with the canvas before the pixels
    // are read.
    QPainter painter(&canvas);
    picture.Draw(painter, 2, 1, 1, 2, 1, 0);  // the right column at (2, 1)
  }
  EXPECT_EQ(canvas.pixel(2, 1), kExpected[0][1]);
  EXPECT_EQ(canvas.pixel(2, 2), kExpected[1][1]);
  EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 0, 0));
  // The part is one pixel wide, so the columns on both sides of it stay black.
  EXPECT_EQ(canvas.pixel(3, 1), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace kalvora
