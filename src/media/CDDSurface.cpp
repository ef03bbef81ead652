/*
 * Keeps one off-screen picture and copies a rectangle of it onto another image. Create sets its
 * format and size, LoadPng creates it when missing and remembers the path, and Reload paints that
 * file again over the same surface. DrawTo uses the position and source rectangle set beforehand,
 * and draws nothing until SetVisible(true).
 */
#include "media/CDDSurface.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "media/CDirectDraw.h"
#include "media/DibImage.h"

namespace kalvora {

DDResult CDDSurface::Create(const CDirectDraw& display, int width, int height, bool) {
  if (width <= 0 || height <= 0) return DDResult::kInvalidParams;
  QImage surface(width, height, display.imageFormat());
  if (surface.isNull()) return DDResult::kOutOfMemory;
  surface.fill(0);
  surface_ = std::move(surface);
  format_ = PixelFormat::ForImageFormat(surface_.format());
  SetSource(0, 0, width, height);
  return DDResult::kOk;
}

DDResult CDDSurface::LoadPng(const CDirectDraw& display, const std::string& path, bool memory) {
  DibImage picture;
  if (!picture.LoadPng(path)) return DDResult::kGeneric;
  if (surface_.isNull()) {
    DDResult r = Create(display, picture.width(), picture.height(), memory);
    if (r != DDResult::kOk) return r;
  }
  // Remembered only once the file has decoded, so a failed load leaves Reload with the previous
  // path.
  fileName_ = path;
  QPainter painter(&surface_);
  picture.Draw(painter, 0, 0);
  return DDResult::kOk;
}

DDResult CDDSurface::Reload() {
  // Nothing to reload counts as success, so CDirectDraw::RestoreAll does not fail over a surface
  // that was only created.
  if (fileName_.empty() || surface_.isNull()) return DDResult::kOk;
  DibImage picture;
  if (!picture.LoadPng(fileName_)) return DDResult::kGeneric;
  QPainter painter(&surface_);
  picture.Draw(painter, 0, 0);
  return DDResult::kOk;
}

void CDDSurface::ReleaseSurface() {
  // The path, position and source rectangle stay, but Reload does nothing until a surface exists
  // again.
  surface_ = QImage();
}

DDResult CDDSurface::DrawTo(QImage& target) const {
  if (!visible_ || surface_.isNull()) return DDResult::kOk;
  const int W = target.width(), H = target.height();
  if (x_ >= W || x_ + width_ <= 0 || y_ >= H || y_ + height_ <= 0) return DDResult::kOk;
  // With x_ = -10, width_ = 50 and sx_ = 0, x0 is 0 and x1 is 40; source columns 10 to 49 then
  // land on target columns 0 to 39.
  const int x0 = std::max(x_, 0), y0 = std::max(y_, 0);
  const int x1 = std::min(W, x_ + width_), y1 = std::min(H, y_ + height_);
  // Source rectangle, kept inside the surface as well.
  int left = sx_ + x0 - x_, top = sy_ + y0 - y_;
  int right = std::min(sx_ + x1 - x_, surface_.width());
  int bottom = std::min(sy_ + y1 - y_, surface_.height());
  if (left < 0 || top < 0 || right <= left || bottom <= top) return DDResult::kOk;

  if (target.format() == surface_.format()) {
    // Same format: a row copy, the fast path of every flashed digit.
    const int bpp = surface_.depth() / 8;
    const size_t bytes = static_cast<size_t>(right - left) * bpp;
    // Row by row, because the two images can differ in bytes per line.
    for (int row = top; row < bottom; ++row) {
      std::memcpy(target.scanLine(y0 + row - top) + x0 * bpp,
                  surface_.constScanLine(row) + left * bpp, bytes);
    }
    return DDResult::kOk;
  }
  QPainter painter(&target);
  // Replaces the target pixels instead of blending, as the row copy does.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(x0, y0), surface_, QRect(left, top, right - left, bottom - top));
  return DDResult::kOk;
}

}  // namespace kalvora
