#pragma once
// Texts of one face, shaped once and drawn as glyphs from then on: a long list
// repeats its grades, dates, marks and names page after page, and shaping a
// text costs more than drawing it. A page's texts are gathered and drawn
// together, one glyph run for each font they use: a PDF page then holds one
// text object instead of one for every cell, which halves what the PDF
// engine writes and compresses. Numbers, dates and times (a list has a new
// one on nearly every row) are set from the glyphs of their characters where
// the face sets such texts exactly so, which is checked once.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/print/ResultListComposer.h"

class QPainter;
class QPaintDevice;

namespace kalvora {

class ShapedTexts {
 public:
  // Shaped for device, the one the texts are drawn on.
  ShapedTexts(const QFont& font, QPaintDevice* device);

  // As DrawPageText: one line, aligned in rect, top at its top, not clipped;
  // drawn by the next DrawGathered.
  void Gather(const QRect& rect, ListTextAlign align, const std::string& cp932);
  // Draws the texts gathered since the last call.
  void DrawGathered(QPainter& painter);
  bool Fits(const QFont& font, QPaintDevice* device) const {
    return font == font_ && device == device_;
  }

 private:
  struct Shaped {
    QList<QGlyphRun> runs;
    qreal width = 0;
  };
  struct Gathered {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  // The characters of numbers, dates and times, each as its own glyph.
  struct PlainGlyphs {
    bool usable = false;
    QRawFont font;
    QPointF start;  // of a text's first glyph
    quint32 glyph[128] = {};
    qreal advance[128] = {};
  };
  static bool IsPlain(const std::string& cp932);
  void LearnPlainGlyphs();
  bool GatherPlain(const QRect& rect, ListTextAlign align, const std::string& cp932);
  const Shaped& Shape(const std::string& cp932);
  Gathered& GatheredFor(const QRawFont& font);
  static qreal Left(const QRect& rect, ListTextAlign align, qreal width);

  QFont font_;
  QPaintDevice* device_;
  std::unordered_map<std::string, Shaped> shaped_;
  std::vector<Gathered> gathered_;
  PlainGlyphs plain_;
};

}  // namespace kalvora
