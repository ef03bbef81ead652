#pragma once
// The pictures of the exam screen for one screen height: digits, signs, the
// abacus bead and beam, the frames and the black canvas.
#include <QImage>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/DisplayGeometry.h"

namespace kalvora::art {

// A picture by file name, drawn only when it is asked for.
using NamedPicture = std::pair<std::string, std::function<QImage()>>;

// Every picture of the mode's folder, by file name.
std::vector<NamedPicture> ExamPictureSet(DisplayMode mode);

}  // namespace kalvora::art
