/*
 * Builds the fonts, blank pictures, gradients and text outlines that are painted with QPainter.
 * Text is handled as a path, so FillBold can thicken it with a pen of the same brush. ShadowText
 * lays out one path and fills it twice that way, the shadow first and the text over it.
 */
#include "Painting.h"

#include <QFontMetricsF>

namespace kalvora::art {

QFont Font(const char* family, qreal pixelSize) {
  QFont f(QString::fromUtf8(family));
  f.setPixelSize(qRound(pixelSize));
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QImage NewPicture(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(fill);
  return image;
}

QPainterPath TextPath(const QString& text, const QFont& font) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  return path;
}

QPainterPath FitHeight(const QPainterPath& path, qreal height, QPointF centre) {
  const QRectF box = path.boundingRect();
  // A path without height keeps its size instead of dividing by zero.
  const qreal s = box.height() > 0 ? height / box.height() : 1;
  // The last call acts first: the box centre goes to the origin, is scaled there, then moves to
  // the target. A box 20 tall fitted to 50 gets s = 2.5.
  QTransform t;
  t.translate(centre.x(), centre.y());
  t.scale(s, s);
  t.translate(-box.center().x(), -box.center().y());
  return t.map(path);
}

void FillBold(QPainter& p, const QPainterPath& path, const QBrush& brush, qreal weight) {
  p.setRenderHint(QPainter::Antialiasing);
  if (weight > 0) {
    p.setPen(QPen(brush, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  } else {
    p.setPen(Qt::NoPen);
  }
  p.setBrush(brush);
  p.drawPath(path);
}

QLinearGradient Vertical(qreal top, qreal bottom, QColor from, QColor to) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  return g;
}

void ShadowText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                QColor colour, QColor shadow, qreal weight, int flags) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Place the path where QPainter::drawText would put the text.
  const QFontMetricsF m(font);
  const QRectF textBox = m.boundingRect(box, flags, text);
  QPainterPath path;
  // addText wants a baseline, so the ascent is added to the top of the aligned box.
  qreal y = textBox.top() + m.ascent();
  for (const QString& line : text.split('\n')) {
    qreal w = m.horizontalAdvance(line);
    qreal x = flags & Qt::AlignHCenter ? box.center().x() - w / 2
              : flags & Qt::AlignRight ? box.right() - w
                                       : box.left();
    path.addText(x, y, font, line);
    y += m.lineSpacing();
  }
  // The shadow grows with the text: 40 px type gives 2.2, while 15 px type would give 0.8 and is
  // held at 1.5.
  const qreal offset = std::max<qreal>(1.5, font.pixelSize() / 18.0);
  FillBold(p, path.translated(offset, offset), shadow, weight);
  FillBold(p, path, colour, weight);
}

}  // namespace kalvora::art
