#pragma once
// What the printed lists and the progress report draw alike: station faces at
// a pixel size, CP932 texts on one line aligned in their rectangles (not
// clipped), and framed rectangles, all in the printer's device units.
#include <QFont>
#include <QRect>
#include <string>
#include <vector>

#include "core/print/ResultListComposer.h"

class QPainter;

namespace kalvora {

QFont PageFont(const std::string& cp932Face, int pixels);
// A rectangle given by its edges, right and bottom outside it.
QRect PageRect(int left, int top, int right, int bottom);
void DrawPageText(QPainter& painter, const QRect& rect, ListTextAlign align,
                  const std::string& cp932);
void DrawPageFrames(QPainter& painter, const std::vector<ListFrame>& frames);

}  // namespace kalvora
