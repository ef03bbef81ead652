/*
 * Passes the exam engine's drawing calls on to the display and the exam pictures, and paints the
 * frame texts itself. Drawing goes to the display's surface and is shown by Present.
 */
#include "ui/app/ExamDisplayAdapter.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/text/Cp932.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"

namespace kalvora {
namespace {

// A fixed-pitch face, so that texts laid over each other with blanks line up;
// sized with the frame pictures of the larger modes.
QFont FrameFont(DisplayMode mode) {
  // Indexed by the display mode's number; a mode outside 0 to 3 takes the first size, 16 pixels.
  static constexpr int kPixelSize[] = {16, 16, 21, 26};
  const int i = static_cast<int>(mode);
  QFont font(QStringLiteral("IPAGothic"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(kPixelSize[i >= 0 && i < 4 ? i : 0]);
  return font;
}

QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

void PaintTexts(QImage& image, const QFont& font, const std::vector<FrameText>& texts) {
  if (image.isNull()) return;
  QPainter painter(&image);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (const FrameText& t : texts) {
    const QString text = QString::fromStdString(Cp932ToUtf8(t.text));
    // The filled box is as wide as the text, blanks included, so an opaque text padded with blanks
    // wipes out a longer one under it.
    if (t.opaque) {
      painter.fillRect(t.x, t.y, metrics.horizontalAdvance(text), metrics.height(),
                       ToQColor(t.background));
    }
    painter.setPen(ToQColor(t.colour));
    // Qt draws from the baseline while the text's y is its top edge, so the ascent is added.
    painter.drawText(t.x, t.y + metrics.ascent(), text);
  }
}

}  // namespace

ExamDisplayAdapter::ExamDisplayAdapter(CDirectDraw& display, ExamPictures& pictures)
    : display_(display), pictures_(pictures), font_(FrameFont(pictures.mode())) {}

void ExamDisplayAdapter::Clear() {
  display_.Clear();
}

void ExamDisplayAdapter::FillBackdrop() {
  display_.FillBackdrop();
}

void ExamDisplayAdapter::Present() {
  display_.Flip();
}

void ExamDisplayAdapter::DrawFlashNumber(const FlashedNumber& number) {
  pictures_.DrawFlashNumber(number);
}

void ExamDisplayAdapter::DrawAnswer(const std::string& answer) {
  pictures_.DrawAnswer(answer);
}

void ExamDisplayAdapter::DrawFrame(FramePicture picture, const std::vector<FrameText>& texts) {
  // A reference to the stored picture, not a copy: texts painted into it stay there for later
  // calls, which have to paint over what should disappear.
  CDDSurface& frame = pictures_.Picture(
      picture == FramePicture::kTextFrame ? ExamPicture::kTextFrame : ExamPicture::kAnswerFrame);
  PaintTexts(frame.image(), font_, texts);
  display_.Draw(frame);
}

}  // namespace kalvora
