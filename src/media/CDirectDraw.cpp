#include "media/CDirectDraw.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "media/CDDSurface.h"

namespace kalvora {

CDirectDraw::CDirectDraw(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted from the front buffer; nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

CDirectDraw::~CDirectDraw() {
  Release();
}

bool CDirectDraw::Init(int width, int height, int depthChoice, int keepMode, QSize screen) {
  Release();
  if (keepMode != 0 && !screen.isValid()) {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return false;
    screen = primary->size();
  }
  const QSize size = keepMode == 0 ? QSize(width, height) : screen;
  if (size.isEmpty()) return false;
  format_ = depthChoice == 1 ? QImage::Format_RGB32 : QImage::Format_RGB16;
  back_ = QImage(size, format_);
  front_ = QImage(size, format_);
  if (back_.isNull() || front_.isNull()) {
    Release();
    return false;
  }
  back_.fill(0);
  front_.fill(0);
  keepMode_ = keepMode;
  return true;
}

void CDirectDraw::Release() {
  back_ = QImage();
  front_ = QImage();
}

void CDirectDraw::Clear() {
  Fill(0);
}

void CDirectDraw::Fill(uint32_t pixel) {
  if (!back_.isNull()) back_.fill(pixel);
}

void CDirectDraw::FillBackdrop() {
  Fill(backdrop_);
}

bool CDirectDraw::Draw(const CDDSurface& surface) {
  if (back_.isNull()) return false;
  return surface.DrawTo(back_) == DDResult::kOk;
}

bool CDirectDraw::Draw(CDDSurface& surface, int x, int y) {
  surface.SetPosition(x, y);
  return Draw(surface);
}

bool CDirectDraw::DrawAll() {
  for (CDDSurface* s : registered_) {
    if (!Draw(*s)) return false;
  }
  return true;
}

bool CDirectDraw::RestoreAll() {
  bool ok = true;
  for (CDDSurface* s : registered_) ok = s->Reload() == DDResult::kOk && ok;
  return ok;
}

void CDirectDraw::Present() {
  std::swap(back_, front_);
  // At once, not at the next event-loop pass: the flash is timed to this call.
  repaint();
}

QRect CDirectDraw::PresentedRect() const {
  const QSize buffer = front_.size();
  if (buffer.isEmpty()) return rect();
  QSize shown = buffer;
  if (keepMode_ == 0) {
    // Uniform scale, as a monitor shows an 800 × 600 picture; bars stay black.
    shown = buffer.scaled(size(), Qt::KeepAspectRatio);
  }
  return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void CDirectDraw::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect target = PresentedRect();
  if (front_.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  if (!target.contains(rect())) {
    // The bars around a scaled or smaller picture.
    const QRegion bars = QRegion(rect()).subtracted(target);
    for (const QRect& r : bars) painter.fillRect(r, Qt::black);
  }
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (target.size() == front_.size()) {
    painter.drawImage(target.topLeft(), front_);
  } else {
    painter.drawImage(target, front_);
  }
}

void CDirectDraw::ShowFullScreen(QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Without a window manager showFullScreen alone leaves the window small.
  if (screen) setGeometry(screen->geometry());
  showFullScreen();
}

}  // namespace kalvora
