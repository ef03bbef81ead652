#pragma once
// The pictures of the exam screen, in loading order, with their file names
// (UTF-8) inside the picture folder of the display mode.
#include <array>

#include "core/app/DisplayGeometry.h"

namespace kalvora {

enum class ExamPicture {
  kBackground,
  kFlashDigit0,  // kFlashDigit0 + d is the flash picture of digit d
  kFlashMinus = kFlashDigit0 + 10,
  kAnswerDigit0,  // kAnswerDigit0 + d is the answer picture of digit d
  kAnswerMinus = kAnswerDigit0 + 10,
  kAnswerComma,
  kBead,
  kBeam,
  kTextFrame,
  kAnswerFrame,
  kCount
};

inline constexpr int kExamPictureCount = static_cast<int>(ExamPicture::kCount);

inline constexpr std::array<const char*, kExamPictureCount> kExamPictureFiles = {
    "黒背景.png", "0M.png",  "1M.png",          "2M.png",
    "3M.png",     "4M.png",  "5M.png",          "6M.png",
    "7M.png",     "8M.png",  "9M.png",          "MM.png",
    "0V.png",     "1V.png",  "2V.png",          "3V.png",
    "4V.png",     "5V.png",  "6V.png",          "7V.png",
    "8V.png",     "9V.png",  "MV.png",          "CV.png",
    "TYM.png",    "BRM.png", "TextFrame絵.png", "TextFrameKeyIn答.png"};

constexpr const char* ExamPictureFile(ExamPicture p) {
  return kExamPictureFiles[static_cast<int>(p)];
}

constexpr ExamPicture FlashDigitPicture(int digit) {
  return static_cast<ExamPicture>(static_cast<int>(ExamPicture::kFlashDigit0) + digit);
}
constexpr ExamPicture AnswerDigitPicture(int digit) {
  return static_cast<ExamPicture>(static_cast<int>(ExamPicture::kAnswerDigit0) + digit);
}

// Sub-folder of the picture folder: the digit sets are made per screen height.
constexpr const char* ExamPictureFolder(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::kH768:
      return "H768";
    case DisplayMode::kH1024:
      return "H1024";
    default:
      return "H600";
  }
}

}  // namespace kalvora
