/*
 * Holds one picture in a QImage, made blank, read from a PNG or read from a BMP, and paints parts
 * of it. Each way of filling it picks a depth of 16, 24 or 32 bits, which settles both the pixel
 * format and the colour masks. A failed load leaves the picture empty, and drawing an empty
 * picture does nothing.
 */
#include "media/DibImage.h"

#include <QPainter>

#include <optional>

#include "core/platform/FileSystem.h"
#include "media/cpng_read.h"

namespace kalvora {
namespace {

QImage::Format FormatForDepth(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 16:
      return QImage::Format_RGB555;
    case 24:
      return QImage::Format_BGR888;
    case 32:
      return QImage::Format_RGB32;
    default:
      return QImage::Format_Invalid;
  }
}

std::array<uint32_t, 3> MasksForDepth(int bitsPerPixel) {
  // Five bits a colour: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4.
  if (bitsPerPixel == 16) return {0x7C00, 0x03E0, 0x001F};
  if (bitsPerPixel == 32) return {0xFF0000, 0x00FF00, 0x0000FF};
  return {};
}

}  // namespace

bool DibImage::Create(int width, int height, int bitsPerPixel) {
  // Released before the checks, so a refused size or depth also leaves the picture empty.
  Release();
  QImage::Format format = FormatForDepth(bitsPerPixel);
  if (width <= 0 || height <= 0 || format == QImage::Format_Invalid) return false;
  image_ = QImage(width, height, format);
  if (image_.isNull()) return false;
  // A new QImage has uninitialised pixels.
  image_.fill(0);
  masks_ = MasksForDepth(bitsPerPixel);
  return true;
}

bool DibImage::LoadPng(const std::string& path) {
  cpng_read reader;
  if (reader.Read(path, *this)) return true;
  // Clears whatever the reader may have put into this picture before it failed.
  Release();
  return false;
}

bool DibImage::LoadBmp(const std::string& path) {
  Release();
  // Read through the file layer: only a regular file, and no more than the
  // largest picture the station shows can take.
  constexpr size_t kMaxBmpBytes = size_t{cpng_read::kMaxSide} * cpng_read::kMaxSide * 4 + 4096;
  std::optional<std::string> bytes = fs::ReadWholeFile(path, kMaxBmpBytes);
  QImage bmp;
  if (!bytes || !bmp.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                  static_cast<int>(bytes->size()), "BMP")) {
    return false;
  }
  // Depths other than 16 and 32 become 24, so an 8-bit palette picture is expanded to full
  // colours.
  int depth = bmp.depth() == 16 ? 16 : bmp.depth() == 32 ? 32 : 24;
  image_ = bmp.convertToFormat(FormatForDepth(depth));
  masks_ = MasksForDepth(depth);
  return !image_.isNull();
}

void DibImage::Release() {
  image_ = QImage();
  masks_ = {};
}

void DibImage::Draw(QPainter& painter, int x, int y, int width, int height, int sx, int sy) const {
  if (image_.isNull()) return;
  QPainter::CompositionMode old = painter.compositionMode();
  // Source mode replaces the pixels underneath instead of blending; the painter's own mode is put
  // back afterwards.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(x, y), image_, QRect(sx, sy, width, height));
  painter.setCompositionMode(old);
}

void DibImage::Draw(QPainter& painter, int x, int y) const {
  Draw(painter, x, y, width(), height(), 0, 0);
}

}  // namespace kalvora
