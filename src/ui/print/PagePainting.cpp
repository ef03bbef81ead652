/*
 * Turns the composers' plain edges, CP932 texts and alignments into Qt calls. Texts and face names
 * are converted to UTF-8 on the way, and frames take their geometry from PageRect. Pen, brush and
 * font are the caller's to set beforehand.
 */
#include "ui/print/PagePainting.h"

#include <QList>
#include <QPainter>
#include <algorithm>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {

Qt::Alignment AlignmentOf(ListTextAlign align) {
  switch (align) {
    case ListTextAlign::kCentre:
      return Qt::AlignHCenter;
    case ListTextAlign::kRight:
      return Qt::AlignRight;
    case ListTextAlign::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

QFont PageFont(const std::string& cp932Face, int pixels) {
  QFont font(QString::fromStdString(Cp932ToUtf8(cp932Face)));
  // Qt accepts only pixel sizes above zero, so 0 or less becomes 1.
  font.setPixelSize(std::max(1, pixels));
  return font;
}

QRect PageRect(int left, int top, int right, int bottom) {
  // QRect's two-point form includes both corners: edges 10 and 20 give columns 10 to 19, width 10.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void DrawPageText(QPainter& painter, const QRect& rect, ListTextAlign align,
                  const std::string& cp932) {
  painter.drawText(rect, AlignmentOf(align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::fromStdString(Cp932ToUtf8(cp932)));
}

void DrawPageFrames(QPainter& painter, const std::vector<ListFrame>& frames) {
  // In one call: a PDF page then strokes all its frames at once.
  QList<QRect> rects;
  rects.reserve(static_cast<qsizetype>(frames.size()));
  for (const ListFrame& f : frames) rects.append(PageRect(f.left, f.top, f.right, f.bottom));
  painter.drawRects(rects);
}

}  // namespace kalvora
