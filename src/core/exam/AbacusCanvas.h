#pragma once
// The drawing surface of the abacus presentation: a canvas of the play-area
// size that keeps what is drawn on it between frames, copied onto the back
// page of the display, and the flash pictures of the current number.
#include "core/app/StationColours.h"
#include "core/exam/AbacusLayout.h"
#include "core/exam/ExamPicture.h"

namespace kalvora {

class AbacusCanvas {
 public:
  virtual ~AbacusCanvas() = default;

  // On the canvas, in play-area pixels, without smoothing, so that a bead drawn
  // in black over itself leaves nothing behind.
  virtual void FillCanvas(Rgb colour) = 0;
  virtual void FillRect(const Box& box, Rgb colour) = 0;
  virtual void FillEllipse(const Box& box, Rgb colour) = 0;

  // Onto the back page at the play-area offset.
  virtual void ShowCanvas() = 0;
  virtual void DrawPicture(ExamPicture picture, int x, int y) = 0;
};

}  // namespace kalvora
