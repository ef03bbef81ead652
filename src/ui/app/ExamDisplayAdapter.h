#pragma once
// The exam engine's display on the real one: pages and flips of CDirectDraw,
// digits from the exam pictures, and text painted into the two frame pictures.
// Hand this object (not the CDirectDraw) to the screen flow as well, so that
// every flip goes through one page parity.
#include <QFont>

#include "core/exam/ExamDisplay.h"

namespace kalvora {

class CDirectDraw;
class ExamPictures;

class ExamDisplayAdapter : public ExamDisplay {
 public:
  // The pictures must be loaded (their mode decides the text size).
  ExamDisplayAdapter(CDirectDraw& display, ExamPictures& pictures);

  void Clear() override;
  void FillBackdrop() override;
  void DrawFlashNumber(const FlashedNumber& number) override;
  void DrawAnswer(const std::string& answer) override;
  void DrawFrame(FramePicture picture, const std::vector<FrameText>& texts) override;

  const QFont& frameFont() const { return font_; }

 protected:
  void Present() override;

 private:
  CDirectDraw& display_;
  ExamPictures& pictures_;
  QFont font_;
};

}  // namespace kalvora
