/*
 * Draws a laid-out certificate page item by item with a given painter, and builds each item's font
 * from its face, height and average character width in device pixels. The painter's state is saved
 * and restored, so the caller's pen and font survive.
 */
#include "ui/print/CertificatePagePainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {

constexpr int kMinStretch = 1;
constexpr int kMaxStretch = 4000;

QString Text(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

}  // namespace

QFont CertificateItemFont(const PageTextItem& item, QPainter& painter) {
  QFont font(Text(item.face));
  // A font taller than the page draws nothing useful and costs a lot.
  const int pageHeight = painter.device() ? painter.device()->height() : 1;
  // The sign of emPixels is ignored: -40 and 40 both give 40. The lower bound is there because Qt
  // needs a size above zero.
  font.setPixelSize(std::clamp(std::abs(item.emPixels), 1, std::max(1, pageHeight)));
  if (item.widthPixels > 0) {
    int natural = QFontMetrics(font, painter.device()).averageCharWidth();
    if (natural > 0) {
      // A wanted width of 30 over a natural 20 gives a stretch of 150 percent. A width of 0 keeps
      // the face's own proportions.
      double stretch = 100.0 * item.widthPixels / natural;
      font.setStretch(std::clamp(static_cast<int>(std::lround(stretch)), kMinStretch, kMaxStretch));
    }
  }
  return font;
}

void PaintCertificatePage(QPainter& painter, const CertificatePage& page) {
  painter.save();
  painter.setPen(Qt::black);
  for (const PageTextItem& item : page) {
    painter.setFont(CertificateItemFont(item, painter));
    QRect rect(item.left, item.top, item.right - item.left, item.bottom - item.top);
    // Text wider than its rectangle runs on past the edge and is not cut.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     Text(item.text));
  }
  painter.restore();
}

}  // namespace kalvora
