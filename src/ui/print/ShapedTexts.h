#pragma once
// Texts of one face, shaped once and drawn as glyphs from then on: a long list
// repeats its grades, dates, marks and names page after page, and shaping a
// text costs more than drawing it.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <string>
#include <unordered_map>

#include "core/print/ResultListComposer.h"

class QPainter;
class QPaintDevice;

namespace kalvora {

class ShapedTexts {
 public:
  // Shaped for device, the one the texts are drawn on.
  ShapedTexts(const QFont& font, QPaintDevice* device);

  // As DrawPageText: one line, aligned in rect, top at its top, not clipped.
  void Draw(QPainter& painter, const QRect& rect, ListTextAlign align, const std::string& cp932);
  bool Fits(const QFont& font, QPaintDevice* device) const {
    return font == font_ && device == device_;
  }

 private:
  struct Shaped {
    QList<QGlyphRun> runs;
    qreal width = 0;
  };
  const Shaped& Shape(const std::string& cp932);

  QFont font_;
  QPaintDevice* device_;
  std::unordered_map<std::string, Shaped> shaped_;
};

}  // namespace kalvora
