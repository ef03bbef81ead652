#pragma once
// The exam display: a full-screen window with a back and a front image. The
// engine draws into the back image; Flip swaps the two and shows the new front
// at once. Keep mode 0 stands for a screen switched to 800 × 600: the back image
// is that size and the window scales it uniformly to fill any screen. Keep modes
// 1 to 3 leave the desktop resolution: the back image is the size of the screen
// and the engine draws its play area centred on it.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/app/PagedDisplay.h"
#include "media/PixelFormat.h"

class QScreen;

namespace kalvora {

class CDDSurface;
class PresentationFeedback;

class CDirectDraw : public QWidget, public PagedDisplay {
  Q_OBJECT

 public:
  explicit CDirectDraw(QWidget* parent = nullptr);
  ~CDirectDraw() override;

  // width × height: the station's screen size. depthChoice 1 gives 32 bits per
  // pixel, anything else 16. screen: the desktop resolution kept in modes 1 to
  // 3 (an invalid QSize() takes the primary screen's). False when there is no
  // screen or no memory for the buffers.
  bool Init(int width, int height, int depthChoice, int keepMode, QSize screen = QSize());
  void Release();
  bool isInitialised() const { return !back_.isNull(); }

  void Clear() override;  // back buffer to black
  void Fill(uint32_t pixel);
  void FillBackdrop() override;
  void SetBackdropPixel(uint32_t pixel) { backdrop_ = pixel; }

  // Copies a surface to its own position, or to (x, y), on the back buffer.
  bool Draw(const CDDSurface& surface);
  bool Draw(CDDSurface& surface, int x, int y);

  // Surfaces drawn by DrawAll and reloaded by RestoreAll, in order. The exam
  // pictures are drawn one by one instead; nothing is ever lost on this display.
  void AddSurface(CDDSurface* surface) { registered_.push_back(surface); }
  bool DrawAll();
  bool RestoreAll();

  QImage::Format imageFormat() const { return format_; }
  PixelFormat pixelFormat() const { return PixelFormat::ForImageFormat(format_); }
  uint32_t ColorToPixel(int r, int g, int b) const { return pixelFormat().ColorToPixel(r, g, b); }
  int keepMode() const { return keepMode_; }

  // Writing through backBuffer() makes the next Flip show the whole page.
  QImage& backBuffer() {
    backTracked_ = false;
    return back_;
  }
  const QImage& backBuffer() const { return back_; }
  const QImage& frontBuffer() const { return front_; }
  // Where the front buffer appears inside the window (scaled in keep mode 0).
  QRect PresentedRect() const;

  // Covers the whole screen (the primary one when null) and shows the window.
  void ShowFullScreen(QScreen* screen = nullptr);

  // Not owned; told of each picture a flip hands to the window system.
  void SetPresentationFeedback(PresentationFeedback* feedback) { feedback_ = feedback; }

 protected:
  void Present() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What a page holds, as far as Fill and Draw tell: one colour and the
  // rectangles drawn on it since. Two tracked pages of the same colour differ
  // only inside their rectangles, so a flip repaints (and rescales) only those.
  QRect ChangedByFlip() const;
  // Keep mode 0: the front page is shown at the window's scale, each shown
  // pixel the nearest page pixel (false when it is shown one to one).
  bool Scaling() const;
  // The page pixel of each shown column and row, made again for a new size;
  // true when they were.
  bool UpdateScaleMaps(QSize shown);
  // The shown pixels taken from a rectangle of the page.
  QRect ScaledSpan(const QRect& source) const;
  // Scales the shown part `part` of the front page into `to`, at `at`.
  void ScaleInto(QImage& to, const QRect& part, QPoint at) const;

  QImage back_, front_;
  bool backTracked_ = false, frontTracked_ = false;
  uint32_t backFill_ = 0, frontFill_ = 0;
  QRect backDrawn_, frontDrawn_;
  QImage scaled_;  // staging for painters that are not an image of the page's format
  std::vector<int> columnSource_, rowSource_;
  QSize mapsShown_, mapsPage_;  // what the maps were made for
  QImage::Format format_ = QImage::Format_RGB32;
  int keepMode_ = 0;
  uint32_t backdrop_ = 0;
  std::vector<CDDSurface*> registered_;
  PresentationFeedback* feedback_ = nullptr;
};

}  // namespace kalvora
