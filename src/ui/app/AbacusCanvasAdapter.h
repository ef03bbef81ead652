#pragma once
// The abacus presentation's canvas on the real display: the exam pictures'
// black background, painted with plain (unsmoothed) shapes and copied onto
// the back buffer at the play-area offset.
#include "core/app/DisplayGeometry.h"
#include "core/exam/AbacusCanvas.h"
#include "media/CDDSurface.h"

namespace kalvora {

class CDirectDraw;
class ExamPictures;

class AbacusCanvasAdapter : public AbacusCanvas {
 public:
  // The pictures must be loaded. A background that did not load, or is smaller
  // than the play area, is replaced by a black canvas of the play-area size.
  AbacusCanvasAdapter(CDirectDraw& display, ExamPictures& pictures, Size playArea);

  void FillCanvas(Rgb colour) override;
  void FillRect(const Box& box, Rgb colour) override;
  void FillEllipse(const Box& box, Rgb colour) override;
  void ShowCanvas() override;
  void DrawPicture(ExamPicture picture, int x, int y) override;

  const CDDSurface& canvas() const { return *canvas_; }

 private:
  CDirectDraw& display_;
  ExamPictures& pictures_;
  CDDSurface own_;
  CDDSurface* canvas_;
};

}  // namespace kalvora
