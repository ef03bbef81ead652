#pragma once
// An off-screen picture in the display's pixel format, loaded from a PNG file
// and copied onto the back buffer with clipping.
#include <QImage>
#include <cstdint>
#include <string>

#include "media/DDResult.h"
#include "media/PixelFormat.h"

namespace kalvora {

class CDirectDraw;

class CDDSurface {
 public:
  // A black surface of that size in the display's format; the drawn part is the
  // whole surface. The memory flag only mattered to video hardware and is kept
  // for the callers' sake.
  DDResult Create(const CDirectDraw& display, int width, int height, bool systemMemory = true);
  // Decodes the PNG (UTF-8 path) and copies it to the top-left corner. The first
  // load creates the surface at the picture's size; later loads keep that size.
  // On failure the surface stays as it was.
  DDResult LoadPng(const CDirectDraw& display, const std::string& path, bool systemMemory = true);
  // Loads the remembered file again into the existing surface.
  DDResult Reload();
  void ReleaseSurface();

  // Copies the drawn part to its destination on the target, clipped to the target.
  DDResult DrawTo(QImage& target) const;

  uint32_t ColorToPixel(int r, int g, int b) const { return format_.ColorToPixel(r, g, b); }

  void SetPosition(int x, int y) {
    x_ = x;
    y_ = y;
  }
  void SetSource(int sx, int sy, int width, int height) {
    sx_ = sx, sy_ = sy, width_ = width, height_ = height;
  }
  void SetVisible(bool visible) { visible_ = visible; }

  bool isNull() const { return surface_.isNull(); }
  bool visible() const { return visible_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& fileName() const { return fileName_; }
  const PixelFormat& pixelFormat() const { return format_; }
  // The pixels, for painting text onto frame pictures.
  QImage& image() { return surface_; }
  const QImage& image() const { return surface_; }

 private:
  DDResult CopyFromFile(const std::string& path);

  QImage surface_;
  std::string fileName_;
  PixelFormat format_;
  int sx_ = 0, sy_ = 0;  // top-left corner of the drawn part
  int x_ = 0, y_ = 0;    // destination on the back buffer
  int width_ = 0, height_ = 0;
  bool visible_ = false;
};

}  // namespace kalvora
