#include "media/CDirectDraw.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "media/CDDSurface.h"
#include "media/PresentationFeedback.h"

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
  backTracked_ = frontTracked_ = true;
  backFill_ = frontFill_ = 0;
  backDrawn_ = frontDrawn_ = QRect();
  keepMode_ = keepMode;
  return true;
}

void CDirectDraw::Release() {
  back_ = QImage();
  front_ = QImage();
  backTracked_ = frontTracked_ = false;
  mapsShown_ = mapsPage_ = QSize();
}

void CDirectDraw::Clear() {
  Fill(0);
}

void CDirectDraw::Fill(uint32_t pixel) {
  if (back_.isNull()) return;
  back_.fill(pixel);
  backTracked_ = true;
  backFill_ = pixel;
  backDrawn_ = QRect();
}

void CDirectDraw::FillBackdrop() {
  Fill(backdrop_);
}

bool CDirectDraw::Draw(const CDDSurface& surface) {
  if (back_.isNull()) return false;
  if (surface.visible() && !surface.isNull()) {
    backDrawn_ |= QRect(surface.x(), surface.y(), surface.width(), surface.height()) & back_.rect();
  }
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
  std::swap(backTracked_, frontTracked_);
  std::swap(backFill_, frontFill_);
  std::swap(backDrawn_, frontDrawn_);
  if (!isVisible()) return;
  QRect changed = ChangedByFlip();
  // A followed picture is handed over even unchanged: its feedback is wanted.
  if (changed.isEmpty() && feedback_ && feedback_->Watching()) changed = QRect(0, 0, 1, 1);
  if (changed.isEmpty()) return;
  const QRect target = PresentedRect();
  QRect shown = changed;
  if (Scaling()) {
    // The first picture at this size brings the bars as well.
    if (UpdateScaleMaps(target.size())) {
      if (feedback_) feedback_->OnCommitting();
      repaint();
      if (feedback_) feedback_->OnCommitted();
      return;
    }
    shown = ScaledSpan(changed);
  }
  // At once, not at the next event-loop pass: the flash is timed to this call.
  if (feedback_) feedback_->OnCommitting();
  repaint(shown.translated(target.topLeft()));
  if (feedback_) feedback_->OnCommitted();
}

QRect CDirectDraw::ChangedByFlip() const {
  // back_ now holds the page that was shown until this flip.
  if (frontTracked_ && backTracked_ && frontFill_ == backFill_ && back_.size() == front_.size())
    return frontDrawn_ | backDrawn_;
  return front_.rect();
}

bool CDirectDraw::Scaling() const {
  return !front_.isNull() && PresentedRect().size() != front_.size();
}

namespace {

// Nearest pixel, sampled at the centre of each target pixel.
std::vector<int> SourceIndices(int target, int source) {
  std::vector<int> index(static_cast<size_t>(std::max(target, 0)));
  for (int i = 0; i < target; ++i) {
    index[i] = std::min(source - 1, static_cast<int>((2LL * i + 1) * source / (2LL * target)));
  }
  return index;
}

// Shown pixel (x, y) of `part` lands on (x, y) + at in `to`, with the bits of
// `opaque` set (a 32-bit page's alpha, so that it may go into an image with
// premultiplied alpha as well).
template <typename Pixel>
void ScaleRows(const QImage& from, QImage& to, const std::vector<int>& columns,
               const std::vector<int>& rows, const QRect& part, QPoint at, Pixel opaque) {
  int previous = -1;
  const Pixel* made = nullptr;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    Pixel* out = reinterpret_cast<Pixel*>(to.scanLine(y + at.y())) + at.x() + part.left();
    const int sourceRow = rows[y];
    if (sourceRow == previous) {
      // A repeated source row: copy the row just made.
      std::memcpy(out, made, sizeof(Pixel) * part.width());
      continue;
    }
    previous = sourceRow;
    made = out;
    const Pixel* in = reinterpret_cast<const Pixel*>(from.constScanLine(sourceRow));
    const int* column = columns.data() + part.left();
    for (int x = 0; x < part.width(); ++x) out[x] = in[column[x]] | opaque;
  }
}

// The image a painter really draws on (a window's backing store), when the
// page can be written straight into it: the same pixel layout (an opaque
// 32-bit page also fits premultiplied alpha), one device pixel per logical
// pixel, only moved. `offset` is where the painter's origin lies.
QImage* ImageUnder(QPainter& painter, QImage::Format format, QPoint& offset) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QTransform t = painter.deviceTransform();
  const bool layout =
      image->format() == format ||
      (format == QImage::Format_RGB32 && image->format() == QImage::Format_ARGB32_Premultiplied);
  if (!layout || image->devicePixelRatio() != 1.0 || t.type() > QTransform::TxTranslate ||
      t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) {
    return nullptr;
  }
  offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  return image;
}

}  // namespace

bool CDirectDraw::UpdateScaleMaps(QSize shown) {
  if (shown == mapsShown_ && front_.size() == mapsPage_) return false;
  mapsShown_ = shown;
  mapsPage_ = front_.size();
  columnSource_ = SourceIndices(shown.width(), front_.width());
  rowSource_ = SourceIndices(shown.height(), front_.height());
  return true;
}

QRect CDirectDraw::ScaledSpan(const QRect& source) const {
  // The maps only grow: the shown columns and rows of a page span are a run.
  auto span = [](const std::vector<int>& map, int first, int last) {
    const auto begin = std::lower_bound(map.begin(), map.end(), first);
    const auto end = std::upper_bound(begin, map.end(), last);
    return std::pair<int, int>(static_cast<int>(begin - map.begin()),
                               static_cast<int>(end - map.begin()) - 1);
  };
  const auto [x0, x1] = span(columnSource_, source.left(), source.right());
  const auto [y0, y1] = span(rowSource_, source.top(), source.bottom());
  return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

void CDirectDraw::ScaleInto(QImage& to, const QRect& part, QPoint at) const {
  if (front_.depth() == 32) {
    ScaleRows<uint32_t>(front_, to, columnSource_, rowSource_, part, at, 0xff000000u);
  } else {
    ScaleRows<uint16_t>(front_, to, columnSource_, rowSource_, part, at, 0);
  }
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

void CDirectDraw::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect target = PresentedRect();
  if (front_.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  const QRect area = event->rect();
  if (!target.contains(area)) {
    // The bars around a scaled or smaller picture.
    const QRegion bars = QRegion(area).subtracted(target);
    for (const QRect& r : bars) painter.fillRect(r, Qt::black);
  }
  const QRect picture = area & target;
  if (picture.isEmpty()) return;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (!Scaling()) {
    painter.drawImage(picture.topLeft(), front_, picture.translated(-target.topLeft()));
    return;
  }
  UpdateScaleMaps(target.size());
  const QRect part = picture.translated(-target.topLeft());
  QPoint offset;
  QImage* under = ImageUnder(painter, front_.format(), offset);
  if (under && under->rect().contains(picture.translated(offset))) {
    // Straight into the window's image: one pass, no staging copy.
    ScaleInto(*under, part, offset + target.topLeft());
    return;
  }
  if (scaled_.size() != target.size() || scaled_.format() != front_.format()) {
    scaled_ = QImage(target.size(), front_.format());
  }
  ScaleInto(scaled_, part, QPoint());
  painter.drawImage(picture.topLeft(), scaled_, part);
}

void CDirectDraw::ShowFullScreen(QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Without a window manager showFullScreen alone leaves the window small.
  if (screen) setGeometry(screen->geometry());
  showFullScreen();
}

}  // namespace kalvora
