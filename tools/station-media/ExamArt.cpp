#include "ExamArt.h"

#include <QRadialGradient>

#include "Painting.h"
#include "core/exam/ExamPicture.h"
#include "core/exam/NumberLayout.h"

namespace kalvora::art {
namespace {

// Frames and canvases grow with the digit sets: 1, 1.3 and 1.6 times the
// 600-line pictures.
double ScaleOf(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::kH768:
      return 1.3;
    case DisplayMode::kH1024:
      return 1.6;
    default:
      return 1.0;
  }
}

QSize PlayArea(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::kH768:
      return {1024, 768};
    case DisplayMode::kH1024:
      return {1280, 1024};
    default:
      return {800, 600};
  }
}

// Flashed digits: bright white with a faint cool fall-off, on black.
const QColor kFlashTop(255, 255, 255), kFlashBottom(214, 232, 255);
// Typed answer: warm yellow, so that it never looks like a flashed number.
const QColor kAnswerTop(255, 236, 120), kAnswerBottom(255, 196, 40);

struct GlyphStyle {
  qreal heightRatio;  // glyph height / picture height
  qreal weightRatio;  // extra stroke / glyph height
  QColor top, bottom;
};

const GlyphStyle kFlashStyle{0.70, 0.045, kFlashTop, kFlashBottom};
const GlyphStyle kAnswerStyle{0.70, 0.05, kAnswerTop, kAnswerBottom};

// The digit outlines of IPAPGothic (round, open shapes, no slashed zero), all at
// one scale and on one baseline, each centred across its cell.
QImage Digit(int digit, QSize cell, const GlyphStyle& style) {
  QImage image = NewPicture(cell.width(), cell.height());
  QPainter p(&image);
  const QFont font = Font(kPGothic, 200);
  const QRectF all = TextPath(QStringLiteral("0123456789"), font).boundingRect();
  const QPainterPath glyph = TextPath(QString::number(digit), font);
  const qreal h = cell.height() * style.heightRatio;
  const qreal scale = h / all.height();
  QTransform t;
  t.translate(cell.width() / 2.0, cell.height() / 2.0);
  t.scale(scale, scale);
  t.translate(-glyph.boundingRect().center().x(), -all.center().y());
  const QPainterPath path = t.map(glyph).simplified();
  const QRectF box = path.boundingRect();
  FillBold(p, path, Vertical(box.top(), box.bottom(), style.top, style.bottom),
           h * style.weightRatio);
  return image;
}

// A rounded bar at the height of the middle of the digits.
QImage Minus(QSize cell, const GlyphStyle& style) {
  QImage image = NewPicture(cell.width(), cell.height());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal glyph = cell.height() * style.heightRatio;
  const qreal thick = glyph * 0.115;
  const qreal width = cell.width() * 0.62;
  QRectF bar(cell.width() / 2.0 - width / 2, cell.height() / 2.0 - thick / 2, width, thick);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(bar.top(), bar.bottom(), style.top, style.bottom));
  p.drawRoundedRect(bar, thick / 2, thick / 2);
  return image;
}

// The thousands comma, on the digits' baseline, in the narrow gap between groups.
QImage Comma(QSize cell, const GlyphStyle& style) {
  QImage image = NewPicture(cell.width(), cell.height());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal glyph = cell.height() * style.heightRatio;
  const qreal baseline = cell.height() / 2.0 + glyph / 2;
  const qreal r = std::min<qreal>(cell.width() * 0.36, glyph * 0.06);
  const QPointF dot(cell.width() / 2.0, baseline - r);
  QPainterPath path;
  path.addEllipse(dot, r, r);
  // The tail curls down and to the left from the dot.
  QPainterPath tail;
  tail.moveTo(dot.x() + r, dot.y());
  tail.cubicTo(dot.x() + r, dot.y() + 2.2 * r, dot.x() - 0.2 * r, dot.y() + 3.2 * r,
               dot.x() - r * 1.1, dot.y() + 3.6 * r);
  tail.lineTo(dot.x() - r * 0.6, dot.y() + 2.6 * r);
  tail.cubicTo(dot.x() - 0.1 * r, dot.y() + 2.2 * r, dot.x(), dot.y() + 1.4 * r, dot.x(), dot.y());
  tail.closeSubpath();
  path = path.united(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(
      Vertical(path.boundingRect().top(), path.boundingRect().bottom(), style.top, style.bottom));
  p.drawPath(path);
  return image;
}

// One soroban bead seen from the front: a double cone with rounded edges.
QImage Bead(QSize size) {
  QImage image = NewPicture(size.width(), size.height());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();
  const qreal m = h * 0.12;  // margin so that stacked beads stay apart
  // Seen from the side a bead is a double cone: straight flanks, rounded edges.
  QPainterPath bead;
  bead.addPolygon(
      QPolygonF({QPointF(m, h / 2), QPointF(w * 0.3, m), QPointF(w * 0.7, m), QPointF(w - m, h / 2),
                 QPointF(w * 0.7, h - m), QPointF(w * 0.3, h - m)}));
  bead.closeSubpath();
  QPainterPathStroker round;
  round.setWidth(h * 0.12);
  round.setJoinStyle(Qt::RoundJoin);
  bead = bead.united(round.createStroke(bead)).simplified();
  // The rod runs through the bead, so that stacked beads read as one column.
  p.fillRect(QRectF(w / 2 - w * 0.03, 0, w * 0.06, h), QColor(110, 90, 70));
  QLinearGradient body(0, m, 0, h - m);
  body.setColorAt(0.0, QColor(255, 250, 170));
  body.setColorAt(0.35, QColor(255, 226, 40));
  body.setColorAt(0.75, QColor(214, 160, 0));
  body.setColorAt(1.0, QColor(150, 104, 0));
  p.setPen(QPen(QColor(120, 80, 0), std::max<qreal>(1, h / 40)));
  p.setBrush(body);
  p.drawPath(bead);
  // The ridge where the two cones meet catches the light.
  p.setPen(QPen(QColor(255, 248, 200, 170), std::max<qreal>(1, h / 30)));
  p.drawLine(QPointF(w * 0.16, h / 2), QPointF(w * 0.84, h / 2));
  return image;
}

// The beam of the abacus with the unit dot over the rod.
QImage Beam(QSize size) {
  QImage image = NewPicture(size.width(), size.height());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wood(0, 0, 0, size.height());
  wood.setColorAt(0, QColor(150, 70, 60));
  wood.setColorAt(0.5, QColor(87, 24, 24));
  wood.setColorAt(1, QColor(50, 12, 12));
  p.fillRect(image.rect(), wood);
  const qreal r = size.height() * 0.3;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(size.width() / 2.0, size.height() / 2.0), r, r);
  return image;
}

// The frame of the performance error screens: white, where the error text goes,
// in a red rounded border, with a warning sign under the titles.
QImage TextFrame(QSize size, double s) {
  QImage image = NewPicture(size.width(), size.height());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal border = 5 * s;
  QRectF outer = QRectF(image.rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  p.setPen(QPen(QColor(206, 40, 40), border));
  p.setBrush(Qt::white);
  p.drawRoundedRect(outer, 14 * s, 14 * s);
  p.setPen(QPen(QColor(240, 160, 160), 1.5 * s));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(outer.adjusted(6 * s, 6 * s, -6 * s, -6 * s), 9 * s, 9 * s);
  // Warning sign.
  const QPointF c(60 * s, 175 * s);
  const qreal r = 30 * s;
  QPolygonF tri(
      {c + QPointF(0, -r), c + QPointF(r * 1.1, r * 0.8), c + QPointF(-r * 1.1, r * 0.8)});
  p.setPen(QPen(QColor(206, 40, 40), 4 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 214, 64));
  p.drawPolygon(tri);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 20, 20));
  p.drawRoundedRect(QRectF(c.x() - 3 * s, c.y() - 14 * s, 6 * s, 22 * s), 3 * s, 3 * s);
  p.drawEllipse(c + QPointF(0, 15 * s), 3.6 * s, 3.6 * s);
  return image;
}

// The frame of the answer screen: black inside, where the answer digits and
// the time line are drawn, with a calm blue border, a caption and a hint.
QImage AnswerFrame(QSize size, double s) {
  QImage image = NewPicture(size.width(), size.height());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Thin border: the answer's ones digit comes to within 10 pixels of the right edge.
  const qreal border = 3 * s;
  QRectF outer = QRectF(image.rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  QLinearGradient edge(0, 0, 0, size.height());
  edge.setColorAt(0, QColor(120, 170, 255));
  edge.setColorAt(1, QColor(40, 70, 190));
  p.setPen(QPen(QBrush(edge), border));
  p.setBrush(Qt::black);
  p.drawRoundedRect(outer, 18 * s, 18 * s);
  p.setPen(QPen(QColor(60, 90, 170), 1 * s));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(outer.adjusted(5 * s, 5 * s, -5 * s, -5 * s), 13 * s, 13 * s);
  // Caption at the top left, clear of the time line at x 250.
  ShadowText(p, QRectF(30 * s, 22 * s, 200 * s, 50 * s), QStringLiteral("こたえ"),
             Font(kPGothic, 34 * s), QColor(255, 226, 90), QColor(0, 0, 0), 0.8 * s,
             Qt::AlignLeft | Qt::AlignVCenter);
  // Hint under the answer digits.
  ShadowText(p, QRectF(0, size.height() - 80 * s, size.width(), 40 * s),
             QStringLiteral("数字キーで答えを入れて、Enterキーを押して下さい"),
             Font(kPGothic, 22 * s), QColor(200, 215, 255), QColor(0, 0, 0), 0,
             Qt::AlignHCenter | Qt::AlignVCenter);
  return image;
}

}  // namespace

std::vector<NamedPicture> ExamPictureSet(DisplayMode mode) {
  const NumberLayoutConstants& c = LayoutConstants(mode);
  const double s = ScaleOf(mode);
  const QSize flash(c.flashCell, c.flashHeight), answer(c.answerCell, c.answerHeight);
  std::vector<NamedPicture> out;
  auto add = [&](ExamPicture p, std::function<QImage()> draw) {
    out.emplace_back(ExamPictureFile(p), std::move(draw));
  };
  const QSize area = PlayArea(mode);
  add(ExamPicture::kBackground, [=] { return NewPicture(area.width(), area.height()); });
  for (int d = 0; d < 10; ++d) {
    add(FlashDigitPicture(d), [=] { return Digit(d, flash, kFlashStyle); });
    add(AnswerDigitPicture(d), [=] { return Digit(d, answer, kAnswerStyle); });
  }
  add(ExamPicture::kFlashMinus, [=] { return Minus(flash, kFlashStyle); });
  add(ExamPicture::kAnswerMinus, [=] { return Minus(answer, kAnswerStyle); });
  const QSize comma(c.answerGap, c.answerHeight), bead(c.beadWidth, c.beadHeight);
  const QSize beam(2 * c.beadWidth, c.beamHeight);
  add(ExamPicture::kAnswerComma, [=] { return Comma(comma, kAnswerStyle); });
  add(ExamPicture::kBead, [=] { return Bead(bead); });
  add(ExamPicture::kBeam, [=] { return Beam(beam); });
  add(ExamPicture::kTextFrame,
      [=] { return TextFrame(QSize(qRound(600 * s), qRound(240 * s)), s); });
  add(ExamPicture::kAnswerFrame,
      [=] { return AnswerFrame(QSize(qRound(770 * s), qRound(400 * s)), s); });
  return out;
}

}  // namespace kalvora::art
