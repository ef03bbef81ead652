/*
 * Fills its whole area with blue at each paint, so Qt need not erase the background first.
 */
#include "ui/controls/CChildView.h"

#include <QPainter>

namespace kalvora {

CChildView::CChildView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

void CChildView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 255));
}

}  // namespace kalvora
