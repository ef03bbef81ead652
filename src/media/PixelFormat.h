#pragma once
// A surface's pixel layout as channel masks, and colour conversion into it.
#include <QImage>
#include <cstdint>

namespace kalvora {

struct ChannelMask {
  uint32_t mask = 0;
  int shift = -1;  // index of the lowest set bit, -1 for an empty mask
  int loss = 8;    // 8 minus the number of consecutive set bits from there

  static ChannelMask FromMask(uint32_t mask);
};

struct PixelFormat {
  ChannelMask red, green, blue;

  static PixelFormat FromMasks(uint32_t red, uint32_t green, uint32_t blue);
  // The masks of the image formats the display uses (16-bit 565, 15-bit 555, 32-bit).
  static PixelFormat ForImageFormat(QImage::Format format);

  // Each 0..255 channel loses its low bits and moves into its field.
  uint32_t ColorToPixel(int r, int g, int b) const;
};

}  // namespace kalvora
