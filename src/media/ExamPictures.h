#pragma once
// The exam screen's pictures for one display mode: loads them, initialises the
// display, and draws flashed numbers and the typed answer onto its back buffer.
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/app/DisplayGeometry.h"
#include "core/app/StationColours.h"
#include "core/exam/ExamPicture.h"
#include "core/exam/NumberLayout.h"
#include "media/CDDSurface.h"

namespace kalvora {

class CDirectDraw;


class ExamPictures {
 public:
  static const QString kDisplayFailureMessage;
  using FailureReport = std::function<void(const QString& message)>;

  explicit ExamPictures(CDirectDraw& display) : display_(display) {}

  // Initialises the display (800 × 600, 32 bits, keep mode = the mode number)
  // and loads the pictures of the mode's folder under pictureRoot. A picture
  // that does not load stays empty and draws nothing. Returns 1 when ready, 0
  // when the display cannot be initialised, after handing the message to
  // `report` (a message box owned by the display's window when empty).
  int LoadImages(DisplayMode mode, Point playAreaOffset, const std::string& pictureRoot,
                 QSize screen = QSize(), const FailureReport& report = {});

  // Onto the back buffer; the caller clears before and flips after.
  void DrawFlashNumber(const FlashedNumber& number);
  void DrawAnswer(std::string_view answer);

  CDDSurface& Picture(ExamPicture p) { return pictures_[static_cast<int>(p)]; }
  uint32_t backdropPixel() const { return backdrop_; }
  DisplayMode mode() const { return mode_; }
  Point playAreaOffset() const { return offset_; }

 private:
  void Draw(const PlacementList& items);

  CDirectDraw& display_;
  std::array<CDDSurface, kExamPictureCount> pictures_;
  DisplayMode mode_ = DisplayMode::kFull;
  Point offset_;
  uint32_t backdrop_ = 0;
};

}  // namespace kalvora
