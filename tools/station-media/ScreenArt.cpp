/*
 * Paints the station's page backgrounds in layers. Page lays down the gradient, glow, lights,
 * bands, title and mark; WithAbacus or DrawBlossoms may add a decoration; Fin writes the message
 * last, so that it stays on top. ScreenBackgrounds pairs file names with functions that run this
 * chain only when called. The scattered lights follow from a fixed seed per page and not from a
 * random source, so the same picture comes out each time.
 */
#include "ScreenArt.h"

#include <QRadialGradient>
#include <cmath>

#include "Painting.h"

namespace kalvora::art {
namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kHeaderHeight = 92, kFooterHeight = 30;

// The constants below fill the fields by position, so a new or moved field shifts their values.
// The fourth number of band is its alpha, which lets the page show faintly through the header and
// footer.
struct Theme {
  QColor top, bottom;  // the page's gradient
  QColor band;         // header and footer bands
  QColor accent;       // underline and decorations
  QColor title;
};

const Theme kBlue{{14, 32, 110}, {40, 78, 196}, {6, 14, 60, 200}, {255, 196, 70}, {255, 255, 255}};
const Theme kNight{{8, 20, 70}, {24, 50, 150}, {4, 10, 44, 210}, {120, 200, 255}, {255, 255, 255}};
const Theme kTeal{{10, 70, 74}, {40, 140, 120}, {4, 40, 44, 200}, {250, 226, 100}, {255, 255, 255}};
const Theme kGreen{
    {226, 242, 206}, {186, 226, 150}, {46, 110, 70, 230}, {248, 226, 52}, {255, 255, 255}};
const Theme kRose{
    {120, 30, 60}, {236, 120, 130}, {70, 10, 30, 190}, {255, 220, 120}, {255, 255, 255}};
const Theme kGold{
    {150, 24, 30}, {250, 170, 60}, {90, 10, 16, 200}, {255, 236, 140}, {255, 255, 255}};
const Theme kDusk{
    {40, 52, 96}, {110, 130, 176}, {20, 26, 56, 200}, {190, 210, 255}, {255, 255, 255}};

const QString kProduct = QStringLiteral("Kalvora　フラッシュ暗算検定");

// One bead outline in a box, as on the exam screen.
QPainterPath BeadPath(const QRectF& r) {
  QPainterPath p;
  const qreal x = r.left(), y = r.top(), w = r.width(), h = r.height();
  // Four curves run from the left tip over the top to the right tip and back underneath, ending
  // where they began. The control points lie on the box edges, which gives a flat top and bottom
  // and pointed ends.
  p.moveTo(x, y + h / 2);
  p.cubicTo(x + w * 0.18, y, x + w * 0.32, y, x + w / 2, y);
  p.cubicTo(x + w * 0.68, y, x + w * 0.82, y, x + w, y + h / 2);
  p.cubicTo(x + w * 0.82, y + h, x + w * 0.68, y + h, x + w / 2, y + h);
  p.cubicTo(x + w * 0.32, y + h, x + w * 0.18, y + h, x, y + h / 2);
  return p;
}

// A small soroban: a wooden frame, rods and beads standing for the digits.
void DrawAbacus(QPainter& p, const QRectF& area, const std::vector<int>& digits, qreal opacity) {
  p.save();
  // Opacity applies to each shape as it is drawn, not to the finished abacus, so in a faint one
  // the rods show through the beads.
  p.setOpacity(opacity);
  p.setRenderHint(QPainter::Antialiasing);
  const int rods = static_cast<int>(digits.size());
  const qreal frame = area.height() * 0.06;
  QLinearGradient wood(area.topLeft(), area.bottomLeft());
  wood.setColorAt(0, QColor(140, 76, 40));
  wood.setColorAt(1, QColor(84, 40, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(wood);
  p.drawRoundedRect(area, frame, frame);
  const QRectF inner = area.adjusted(frame, frame, -frame, -frame);
  p.setBrush(QColor(250, 240, 220, 60));
  p.drawRect(inner);
  // The proportions depend on each other. The beam ends at 0.35 of the inner height, leaving 0.65
  // below it, which is five bead heights of 0.13: four earth beads and a gap of one bead. A taller
  // bead would close the gap that tells set beads from unset ones.
  const qreal beamY = inner.top() + inner.height() * 0.3;
  const qreal beamH = inner.height() * 0.05;
  const qreal pitch = inner.width() / rods;
  const qreal beadW = pitch * 0.9, beadH = inner.height() * 0.13;
  for (int i = 0; i < rods; ++i) {
    const qreal cx = inner.left() + pitch * (i + 0.5);
    p.setPen(QPen(QColor(70, 50, 40), std::max<qreal>(1.5, pitch * 0.06)));
    p.drawLine(QPointF(cx, inner.top()), QPointF(cx, inner.bottom()));
    p.setPen(QPen(QColor(70, 40, 10), 1));
    // Expected to be 0 to 9. For 7 the heaven bead is down and 7 % 5 = 2 earth beads are up.
    const int v = digits[i];
    QLinearGradient g(0, 0, 0, 1);
    // Object mode maps 0 to 1 onto the bounds of the shape being drawn, so one gradient shades
    // every bead from its own top to its own bottom.
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, QColor(255, 244, 170));
    g.setColorAt(0.45, QColor(250, 200, 40));
    g.setColorAt(1, QColor(150, 100, 10));
    p.setBrush(g);
    // Heaven bead: down on the beam when set.
    const qreal heavenY = v >= 5 ? beamY - beadH : inner.top();
    p.drawPath(BeadPath(QRectF(cx - beadW / 2, heavenY, beadW, beadH)));
    // Earth beads: the set ones up against the beam, the rest at the bottom.
    for (int b = 0; b < 4; ++b) {
      const bool set = b < v % 5;
      // Both groups keep their order from top to bottom. With two beads set, b = 0 and 1 hang
      // under the beam, while b = 2 and 3 lie two and one bead heights above the bottom edge.
      const qreal y = set ? beamY + beamH + b * beadH : inner.bottom() - (4 - b) * beadH;
      p.drawPath(BeadPath(QRectF(cx - beadW / 2, y, beadW, beadH)));
    }
  }
  // Drawn after the rods, so that the beam crosses over them.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 30, 16));
  p.drawRect(QRectF(inner.left(), beamY, inner.width(), beamH));
  p.restore();
}

// The station's mark: three beads on a rod.
void DrawMark(QPainter& p, QPointF centre, qreal size) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 60, 40), size * 0.06, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre + QPointF(0, -size * 0.5), centre + QPointF(0, size * 0.5));
  const qreal w = size * 0.9, h = size * 0.26;
  QLinearGradient g(0, 0, 0, 1);
  g.setCoordinateMode(QGradient::ObjectMode);
  g.setColorAt(0, QColor(255, 246, 180));
  g.setColorAt(0.45, QColor(250, 200, 40));
  g.setColorAt(1, QColor(160, 108, 10));
  p.setBrush(g);
  p.setPen(QPen(QColor(110, 70, 0), 1));
  for (int i = -1; i <= 1; ++i) {
    // Bead centres are 1.08 bead heights apart, leaving a thin gap. The three beads span 3.16 ×
    // 0.26 = 0.82 of the size, so the rod sticks out at both ends.
    p.drawPath(BeadPath(QRectF(centre.x() - w / 2, centre.y() + i * h * 1.08 - h / 2, w, h)));
  }
  p.restore();
}

// Soft circles of light, scattered the same way every build.
void DrawLights(QPainter& p, QColor colour, int seed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 9; ++i) {
    // The remainders keep each centre on the page and below the header, and the radius from 40 to
    // under 130. Seed 1 puts the first light at x = 97, y = 92 + 41 = 133 with radius 53; for i =
    // 3 the sum 886 wraps to x = 86.
    const qreal x = std::fmod(seed * 97.0 + i * 263.0, kWidth);
    const qreal y = kHeaderHeight + std::fmod(seed * 41.0 + i * 151.0, kHeight - kHeaderHeight);
    const qreal r = 40 + std::fmod(i * 37.0 + seed * 13.0, 90);
    QRadialGradient g(QPointF(x, y), r);
    QColor c = colour;
    c.setAlpha(26);
    g.setColorAt(0, c);
    // The same colour at zero alpha ends the gradient, so the light fades out without a visible
    // rim.
    c.setAlpha(0);
    g.setColorAt(1, c);
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), r, r);
  }
  p.restore();
}

// Gradient page, header band with the title, footer band with the product name.
QImage Page(const Theme& t, const QString& title, int seed) {
  QImage image = NewPicture(kWidth, kHeight);
  QPainter p(&image);
  p.fillRect(image.rect(), Vertical(0, kHeight, t.top, t.bottom));
  QRadialGradient glow(QPointF(kWidth * 0.2, kHeight * 0.15), kWidth * 0.7);
  glow.setColorAt(0, QColor(255, 255, 255, 40));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(image.rect(), glow);
  DrawLights(p, t.accent, seed);

  // The bands come after the lights, which can reach into the header and footer and are dimmed
  // there.
  p.fillRect(QRect(0, 0, kWidth, kHeaderHeight), t.band);
  p.fillRect(QRect(0, kHeaderHeight - 4, kWidth, 4), t.accent);
  // The box stops 4 pixels short of the header's end, so the title is centred above the accent
  // line; the mark's centre at 46 - 2 = 44 matches it. ShadowText neither wraps nor clips, so a
  // title wider than 560 would run on towards the mark.
  ShadowText(p, QRectF(36, 0, 560, kHeaderHeight - 4), title, Font(kPGothic, 40), t.title,
             QColor(0, 0, 0, 150), 0.8, Qt::AlignLeft | Qt::AlignVCenter);
  DrawMark(p, QPointF(kWidth - 52, kHeaderHeight / 2.0 - 2), 58);

  p.fillRect(QRect(0, kHeight - kFooterHeight, kWidth, kFooterHeight), t.band);
  ShadowText(p, QRectF(0, kHeight - kFooterHeight, kWidth - 24, kFooterHeight), kProduct,
             Font(kPGothic, 15), QColor(235, 240, 255), QColor(0, 0, 0, 120), 0,
             Qt::AlignRight | Qt::AlignVCenter);
  return image;
}

// A large message in the middle of the page, with a line under it.
void Message(QImage& image, const QString& big, const QString& small, const char* face, qreal size,
             QColor colour, qreal top) {
  QPainter p(&image);
  // The stroke grows with the type: size 120 gives 3 pixels, size 42 about 1.
  ShadowText(p, QRectF(0, top, kWidth, size * 1.4), big, Font(face, size), colour,
             QColor(0, 0, 0, 140), size / 40);
  if (!small.isEmpty()) {
    // Starts just below the large line's box. With top 130 and size 120 that box ends at 298 and
    // this one begins at 304.
    ShadowText(p, QRectF(0, top + size * 1.45, kWidth, 44), small, Font(kPGothic, 28),
               QColor(255, 255, 255), QColor(0, 0, 0, 140), 0.5);
  }
}

// Cherry blossoms around the pass message.
void DrawBlossoms(QImage& image) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centres[] = {{90, 180},  {720, 200}, {130, 470}, {690, 480}, {400, 500},
                             {210, 390}, {600, 400}, {40, 330},  {770, 340}};
  for (size_t i = 0; i < std::size(centres); ++i) {
    // Radii repeat as 18, 26 and 34, and the turn of 23 degrees per flower keeps equal sizes from
    // looking alike.
    const qreal r = 18 + (i % 3) * 8;
    // Saved for each flower, since translate and rotate add up and would carry over to the next
    // one.
    p.save();
    p.translate(centres[i]);
    p.rotate(i * 23.0);
    for (int k = 0; k < 5; ++k) {
      // Turns accumulate: five steps of 72 degrees make a full circle. The petal itself is drawn
      // along the x axis, its tip notched back to 0.88 r.
      p.rotate(72);
      QPainterPath petal;
      petal.moveTo(0, 0);
      petal.cubicTo(r * 0.5, -r * 0.35, r * 0.9, -r * 0.25, r, -r * 0.08);
      petal.lineTo(r * 0.88, 0);
      petal.lineTo(r, r * 0.08);
      petal.cubicTo(r * 0.9, r * 0.25, r * 0.5, r * 0.35, 0, 0);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 214, 226, 220));
      p.drawPath(petal);
    }
    p.setBrush(QColor(250, 150, 170));
    p.drawEllipse(QPointF(0, 0), r * 0.18, r * 0.18);
    p.restore();
  }
}

// A large soroban along the bottom of the page, faint, behind the controls.
QImage WithAbacus(QImage image) {
  QPainter p(&image);
  // Thirteen rods, starting at y = 410, which leaves the upper part of the page to the message.
  DrawAbacus(p, QRectF(60, 410, 680, 150), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}, 0.35);
  return image;
}

// Takes and returns the picture by value, so that a page can be built in one expression.
QImage Fin(QImage image, const QString& big, const QString& small, const char* face, qreal size,
           QColor colour, qreal top) {
  Message(image, big, small, face, size, colour, top);
  return image;
}

}  // namespace

std::vector<NamedPicture> ScreenBackgrounds() {
  // Captured by value, because the pictures are drawn after this function has returned.
  const QColor cream(255, 236, 170);
  return {
      {"起動画面.png",
       [=] {
         return Fin(WithAbacus(Page(kBlue, QStringLiteral("フラッシュ暗算　検定試験"), 1)),
                    QStringLiteral("Enter キーで試験を始めます"), QString(), kPGothic, 34, cream,
                    118);
       }},
      {"起動画面DB.png",
       [] { return WithAbacus(Page(kTeal, QStringLiteral("先生専用メニュー"), 2)); }},
      {"標準背景.png", [] { return Page(kNight, QStringLiteral("フラッシュ暗算　検定"), 3); }},
      {"試験開始.png",
       [=] {
         return Fin(WithAbacus(Page(kBlue, QStringLiteral("検定試験"), 4)),
                    QStringLiteral("これから試験を始めます"),
                    QStringLiteral("準備ができたら Enter キーを押して下さい"), kPGothic, 42, cream,
                    112);
       }},
      {"試験終了.png",
       [] {
         return Fin(Page(kRose, QStringLiteral("試験終了"), 5),
                    QStringLiteral("おつかれさまでした"),
                    QStringLiteral("合格発表を押して結果を見ましょう"), kPGothic, 50,
                    QColor(255, 255, 255), 150);
       }},
      {"試験合格.png",
       [] {
         QImage pass = Page(kGold, QStringLiteral("結果発表"), 6);
         // Must come before Fin, or the petals would cover the lettering.
         DrawBlossoms(pass);
         return Fin(pass, QStringLiteral("合　格"), QStringLiteral("おめでとうございます"), kMincho,
                    120, QColor(255, 240, 150), 130);
       }},
      {"試験不合格.png",
       [] {
         return Fin(Page(kDusk, QStringLiteral("結果発表"), 7), QStringLiteral("不合格"),
                    QStringLiteral("次の検定でがんばりましょう"), kMincho, 96,
                    QColor(230, 236, 255), 140);
       }},
      {"成績表DB.png", [] { return Page(kGreen, QStringLiteral("成績管理"), 8); }},
      {"先生専用.png", [] { return Page(kTeal, QStringLiteral("先生専用　環境設定"), 9); }},
      {"情報編集.png", [] { return Page(kTeal, QStringLiteral("先生専用　情報編集"), 10); }},
  };
}

}  // namespace kalvora::art
