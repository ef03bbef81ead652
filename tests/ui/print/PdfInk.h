#pragma once
// Where ink lies on a printed PDF page, read from the page rendered in grey
// with poppler's pdftoppm: for pages whose text no longer reads back as text.
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <vector>

namespace kalvora::test {

class GreyPage {
 public:
  // Page `page` (from 1) of the PDF at `dpi`; Valid() is false when it could not be rendered.
  GreyPage(const QString& pdf, int page, int dpi) : dpi_(dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath("page");
    const QString n = QString::number(page);
    if (QProcess::execute("pdftoppm", {"-gray", "-r", QString::number(dpi), "-f", n, "-l", n,
                                        "-singlefile", pdf, stem}) != 0)
      return;
    QFile f(stem + ".pgm");
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray data = f.readAll();
    // "P5\n<width> <height>\n255\n" and one byte per pixel.
    const QList<QByteArray> head = data.left(64).split('\n');
    if (head.size() < 3 || head[0] != "P5") return;
    const QList<QByteArray> size = head[1].split(' ');
    width_ = size.value(0).toInt();
    height_ = size.value(1).toInt();
    const qsizetype offset = head[0].size() + head[1].size() + head[2].size() + 3;
    if (width_ <= 0 || height_ <= 0 || data.size() < offset + qsizetype(width_) * height_) {
      width_ = height_ = 0;
      return;
    }
    pixels_.assign(data.begin() + offset, data.begin() + offset + qsizetype(width_) * height_);
  }

  bool Valid() const { return width_ > 0; }

  // The bounding box (mm from the page's top-left corner) of the ink inside
  // `area` (mm); nothing when the area holds none.
  std::optional<QRectF> InkIn(const QRectF& area) const {
    const double pxPerMm = dpi_ / 25.4;
    const int x0 = std::max(0, int(area.left() * pxPerMm)), y0 = std::max(0, int(area.top() * pxPerMm));
    const int x1 = std::min(width_, int(area.right() * pxPerMm)),
              y1 = std::min(height_, int(area.bottom() * pxPerMm));
    int left = x1, top = y1, right = -1, bottom = -1;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (pixels_[size_t(y) * width_ + x] >= kInkBelow) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return std::nullopt;
    return QRectF(QPointF(left / pxPerMm, top / pxPerMm),
                  QPointF((right + 1) / pxPerMm, (bottom + 1) / pxPerMm));
  }

 private:
  static constexpr uint8_t kInkBelow = 128;
  int dpi_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace kalvora::test
