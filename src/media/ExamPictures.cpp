/*
 * Prepares the display and the pictures of one display mode, then turns numbers and answers into
 * placed pictures on it. LoadImages must succeed first: it sets the mode and offset that the
 * drawing methods use. Those methods get a placement list from the layout functions and pass it to
 * Draw, which shifts every item by the offset.
 */
#include "media/ExamPictures.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "core/platform/FileSystem.h"
#include "media/CDirectDraw.h"

namespace kalvora {

const QString ExamPictures::kDisplayFailureMessage = QStringLiteral(
    "DirectDrawの初期化に失敗しました。\n95でDirectX（Microsoftのソフト)が入っていない場合は\n"
    "DirectX3以降をインストールしてから実行して下さい");

int ExamPictures::LoadImages(DisplayMode mode, Point playAreaOffset, const std::string& pictureRoot,
                             QSize screen, const FailureReport& report) {
  mode_ = mode;
  // Full mode ignores the offset it is given.
  offset_ = mode == DisplayMode::kFull ? Point{} : playAreaOffset;
  const std::string folder = fs::Join(pictureRoot, ExamPictureFolder(mode));
  const int keepMode = static_cast<int>(mode);
  // On failure mode_ and offset_ are already the new ones, while the pictures and backdrop_ have
  // not been touched here.
  if (!display_.Init(kStationScreenSize.width, kStationScreenSize.height, 1, keepMode, screen)) {
    if (report) {
      report(kDisplayFailureMessage);
    } else {
      QMessageBox::warning(display_.window(), QGuiApplication::applicationDisplayName(),
                           kDisplayFailureMessage);
    }
    return 0;
  }
  for (int i = 0; i < kExamPictureCount; ++i) {
    CDDSurface& s = pictures_[i];
    // A picture that fails is skipped without ending the loop or changing the result, so 1 does
    // not mean that all were loaded.
    if (s.LoadPng(display_, fs::Join(folder, kExamPictureFiles[i])) == DDResult::kOk) {
      s.SetVisible(true);
    }
  }
  const NumberLayoutConstants& c = LayoutConstants(mode);
  // Both frames take the same offset as the items in Draw: with an offset of 100, a layout x of 30
  // lands at 130.
  Picture(ExamPicture::kTextFrame)
      .SetPosition(c.textFrame.x + offset_.x, c.textFrame.y + offset_.y);
  Picture(ExamPicture::kAnswerFrame)
      .SetPosition(c.answerFrame.x + offset_.x, c.answerFrame.y + offset_.y);
  // Taken from the display rather than from the background picture, so that
  // the backdrop stays blue even when that picture is missing.
  backdrop_ = display_.ColorToPixel(kBackdropColour.r, kBackdropColour.g, kBackdropColour.b);
  display_.SetBackdropPixel(backdrop_);
  return 1;
}

void ExamPictures::Draw(const PlacementList& items) {
  // Drawn in list order, so a later picture goes over an earlier one where they overlap.
  for (const Placement& p : items) {
    display_.Draw(Picture(p.picture), p.x + offset_.x, p.y + offset_.y);
  }
}

void ExamPictures::DrawFlashNumber(const FlashedNumber& number) {
  Draw(LayoutFlashNumber(mode_, number));
}

void ExamPictures::DrawAnswer(std::string_view answer) {
  Draw(LayoutAnswer(mode_, answer));
}

}  // namespace kalvora
