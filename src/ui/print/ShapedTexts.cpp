#include "ui/print/ShapedTexts.h"

#include <QPainter>
#include <QTextLayout>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {
// Names of a whole school stay within this; beyond it the texts are shaped anew.
constexpr size_t kMostKept = 50000;
}  // namespace

ShapedTexts::ShapedTexts(const QFont& font, QPaintDevice* device) : font_(font), device_(device) {}

const ShapedTexts::Shaped& ShapedTexts::Shape(const std::string& cp932) {
  auto found = shaped_.find(cp932);
  if (found != shaped_.end()) return found->second;
  if (shaped_.size() >= kMostKept) shaped_.clear();
  QTextLayout layout(QString::fromStdString(Cp932ToUtf8(cp932)), font_, device_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  Shaped shaped;
  if (line.isValid()) {
    shaped.runs = line.glyphRuns();
    shaped.width = line.naturalTextWidth();
  }
  return shaped_.emplace(cp932, std::move(shaped)).first->second;
}

void ShapedTexts::Draw(QPainter& painter, const QRect& rect, ListTextAlign align,
                       const std::string& cp932) {
  if (cp932.empty()) return;
  const Shaped& shaped = Shape(cp932);
  qreal x = rect.left();
  const qreal room = rect.width();
  if (align == ListTextAlign::kCentre) x += (room - shaped.width) / 2;
  if (align == ListTextAlign::kRight) x += room - shaped.width;
  for (const QGlyphRun& run : shaped.runs) painter.drawGlyphRun(QPointF(x, rect.top()), run);
}

}  // namespace kalvora
