#pragma once
// A decoded picture for painting screens: 16, 24 or 32 bits per pixel, the
// 24-bit form in blue-green-red byte order. Rows are kept top row first, as Qt
// paints them; the first row of a PNG is the top of the picture.
#include <QImage>
#include <array>
#include <cstdint>
#include <string>

class QPainter;

namespace kalvora {

class DibImage {
 public:
  // Any earlier picture is released; the new one is black.
  bool Create(int width, int height, int bitsPerPixel);
  // Path in UTF-8; false ("no image") on any failure, leaving the picture empty.
  bool LoadPng(const std::string& path);
  bool LoadBmp(const std::string& path);
  void Release();

  // Copies the part (sx, sy, width, height) of the picture to (x, y).
  void Draw(QPainter& painter, int x, int y, int width, int height, int sx, int sy) const;
  void Draw(QPainter& painter, int x = 0, int y = 0) const;

  bool isNull() const { return image_.isNull(); }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  int bitsPerPixel() const { return image_.isNull() ? 0 : image_.depth(); }
  int bytesPerPixel() const { return bitsPerPixel() / 8; }
  // Bytes per row, padded to a multiple of 4.
  int stride() const { return static_cast<int>(image_.bytesPerLine()); }
  // Red, green and blue masks; 0 for the plain 24-bit form.
  const std::array<uint32_t, 3>& masks() const { return masks_; }
  uint8_t* Row(int y) { return image_.scanLine(y); }

  const QImage& image() const { return image_; }

 private:
  QImage image_;
  std::array<uint32_t, 3> masks_{};
};

}  // namespace kalvora
