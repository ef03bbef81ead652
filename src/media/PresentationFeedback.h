#pragma once
// The flip's side of frame timing: the display tells it just before a flip's
// picture goes to the compositor, so that the picture's feedback is asked for.
#include <memory>

#include "core/exam/FrameTiming.h"

class QWindow;

namespace kalvora {

class PresentationFeedback : public FrameTiming {
 public:
  // Just before the display hands a new picture to the window system; true
  // when that picture is followed.
  virtual bool OnCommitting() = 0;
  // Just after: the picture goes to the compositor now. The toolkit would
  // send it at its next event-loop pass, up to a wait slice later.
  virtual void OnCommitted() = 0;
  // Whether the next flip's picture is to be followed (handed over even when
  // it is the same as the last).
  virtual bool Watching() const = 0;
};

// The compositor's presentation feedback on the window's surface: Wayland's
// wp_presentation. Null on any other platform, or where the compositor has
// none. The window must be shown.
std::unique_ptr<PresentationFeedback> PresentationFeedbackFor(QWindow* window);

}  // namespace kalvora
