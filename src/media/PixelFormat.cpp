/*
 * Reduces each channel mask to a shift and a loss, so that packing a colour is only shifting and
 * masking. Image formats without masks here give three empty channels, and every colour then packs
 * to 0.
 */
#include "media/PixelFormat.h"

namespace kalvora {
namespace {

uint32_t Place(const ChannelMask& c, int value) {
  if (c.shift < 0) return 0;
  uint32_t v = static_cast<uint32_t>(value & 0xFF);
  // A field wider than 8 bits has a negative loss and shifts left instead. Red 255 in 565 has loss
  // 3 and shift 11: 255 >> 3 is 31, and 31 << 11 is 0xF800.
  v = c.loss >= 0 ? v >> c.loss : v << -c.loss;
  return (v << c.shift) & c.mask;
}

}  // namespace

ChannelMask ChannelMask::FromMask(uint32_t mask) {
  ChannelMask c;
  c.mask = mask;
  // __builtin_ctz is undefined for 0; the shift left at -1 makes Place return 0.
  if (mask == 0) return c;
  c.shift = __builtin_ctz(mask);
  int bits = 0;
  for (uint32_t m = mask >> c.shift; m & 1u; m >>= 1) ++bits;
  c.loss = 8 - bits;
  return c;
}

PixelFormat PixelFormat::FromMasks(uint32_t red, uint32_t green, uint32_t blue) {
  return {ChannelMask::FromMask(red), ChannelMask::FromMask(green), ChannelMask::FromMask(blue)};
}

PixelFormat PixelFormat::ForImageFormat(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB16:
      return FromMasks(0xF800, 0x07E0, 0x001F);
    case QImage::Format_RGB555:
      return FromMasks(0x7C00, 0x03E0, 0x001F);
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return FromMasks(0xFF0000, 0x00FF00, 0x0000FF);
    default:
      return {};
  }
}

uint32_t PixelFormat::ColorToPixel(int r, int g, int b) const {
  return Place(red, r) | Place(green, g) | Place(blue, b);
}

}  // namespace kalvora
