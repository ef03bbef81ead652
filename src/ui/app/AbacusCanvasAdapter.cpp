/*
 * Paints the abacus into one off-screen surface, chosen in the constructor, and copies it to the
 * display only when ShowCanvas runs. The fill methods change just that surface, while DrawPicture
 * goes straight to the display, so a picture meant to lie over the canvas must be drawn after
 * ShowCanvas. Both drawing paths add the play-area offset, so callers work in play-area
 * coordinates.
 */
#include "ui/app/AbacusCanvasAdapter.h"

#include <QPainter>

#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"

namespace kalvora {
namespace {

QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

// The right and bottom edges are exclusive: left 10 and right 30 give a width of 20, covering
// columns 10 to 29.
QRect ToQRect(const Box& b) {
  return QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
}

}  // namespace

AbacusCanvasAdapter::AbacusCanvasAdapter(CDirectDraw& display, ExamPictures& pictures,
                                         Size playArea)
    : display_(display), pictures_(pictures), canvas_(&pictures.Picture(ExamPicture::kBackground)) {
  if (canvas_->isNull() || canvas_->width() < playArea.width ||
      canvas_->height() < playArea.height) {
    own_.Create(display, playArea.width, playArea.height);
    own_.SetVisible(true);
    canvas_ = &own_;
  }
}

void AbacusCanvasAdapter::FillCanvas(Rgb colour) {
  if (!canvas_->isNull()) canvas_->image().fill(ToQColor(colour));
}

void AbacusCanvasAdapter::FillRect(const Box& box, Rgb colour) {
  if (canvas_->isNull()) return;
  QPainter painter(&canvas_->image());
  painter.fillRect(ToQRect(box), ToQColor(colour));
}

void AbacusCanvasAdapter::FillEllipse(const Box& box, Rgb colour) {
  if (canvas_->isNull()) return;
  QPainter painter(&canvas_->image());
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(colour));
  painter.drawEllipse(ToQRect(box));
}

void AbacusCanvasAdapter::ShowCanvas() {
  const Point offset = pictures_.playAreaOffset();
  display_.Draw(*canvas_, offset.x, offset.y);
}

void AbacusCanvasAdapter::DrawPicture(ExamPicture picture, int x, int y) {
  const Point offset = pictures_.playAreaOffset();
  display_.Draw(pictures_.Picture(picture), x + offset.x, y + offset.y);
}

}  // namespace kalvora
