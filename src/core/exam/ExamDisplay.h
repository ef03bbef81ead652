#pragma once
// The display as the exam engine draws on it: the two pages of the flip chain
// plus the digit pictures and the two frame pictures that carry text.
#include <cstdint>
#include <string>
#include <vector>

#include "core/app/PagedDisplay.h"
#include "core/app/StationColours.h"
#include "core/exam/NumberLayout.h"

namespace kalvora {

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kLightRed{255, 128, 128};

// One line of text drawn into a frame picture at a position inside the picture.
struct FrameText {
  std::string text;  // CP932
  int x = 0;
  int y = 0;
  Rgb colour;
  Rgb background;
  bool opaque = true;  // false: only the glyphs, so text underneath stays visible
  bool operator==(const FrameText&) const = default;
};

enum class FramePicture {
  kTextFrame,    // "TextFrame絵.png": the error screens
  kAnswerFrame,  // "TextFrameKeyIn答.png": the answer screen
};

class ExamDisplay : public PagedDisplay {
 public:
  // Both draw onto the back page; the caller flips.
  virtual void DrawFlashNumber(const FlashedNumber& number) = 0;
  virtual void DrawAnswer(const std::string& answer) = 0;
  // Draws the texts into the picture (they stay in it), then the picture onto
  // the back page at its position.
  virtual void DrawFrame(FramePicture picture, const std::vector<FrameText>& texts) = 0;
};

}  // namespace kalvora
